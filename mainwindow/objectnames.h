// The object names of the main window's menus, commands and controls: the
// names the windows give their widgets and the tests find them by. The input
// fields are named by the model's field catalogue (model/fields.h).
#pragma once

namespace zova::gui::names {

// Menu and command names. Each string is a widget's object name, so renaming one changes what the
// tests and any lookup by name find.
inline constexpr const char* kMainWindow = "Form1";
inline constexpr const char* kFileMenu = "File1";
inline constexpr const char* kNew = "New1";
inline constexpr const char* kOpen = "Open1";
inline constexpr const char* kSave = "Save1";
inline constexpr const char* kSaveAs = "Saveas1";
inline constexpr const char* kExit = "Exitprogram1";
inline constexpr const char* kActionMenu = "Action1";
inline constexpr const char* kCalculate = "Calculate1";
inline constexpr const char* kNodeGraphs = "NodeGraphs1";
inline constexpr const char* kStatistics = "Statistics1";
// The string matches the window's handler name imeSeriesGraphs1Click exactly as it is spelled; the
// two are kept alike.
inline constexpr const char* kTimeSeriesGraphs = "imeSeriesGraphs1";
inline constexpr const char* kTidalAnalysis = "TidalAnalysis1";
inline constexpr const char* kCompare = "Compare1";
inline constexpr const char* kHelpMenu = "Help1";
inline constexpr const char* kUsersGuide = "UsersGuide1";
inline constexpr const char* kAboutZOVA = "AboutZOVA1";
inline constexpr const char* kAboutBox = "AboutBox";
inline constexpr const char* kAboutText = "AboutText";

// Names of the window's frame: the tab control, the panels, the progress bar and the labels that
// carry the run's texts.
inline constexpr const char* kTabs = "PageControl1";
inline constexpr const char* kTopPanel = "TopPanel";
inline constexpr const char* kFileStatus = "FileStatus";
inline constexpr const char* kRunProgress = "RunProgress";
inline constexpr const char* kInputTab = "tabsheet_Input";
// The calculation status and step labels keep the short generated names the tests look up, not
// descriptive ones.
inline constexpr const char* kCalculationStatus = "Label12";
inline constexpr const char* kCalculationStep = "Label7";
inline constexpr const char* kRunSettingsPanel = "RunSettingsPanel";
inline constexpr const char* kTidalPanelA = "TidalPanelA";
inline constexpr const char* kTidalPanelB = "TidalPanelB";
inline constexpr const char* kApplyBoundaryB = "CheckBox2";
inline constexpr const char* kIncludeN2K2P1 = "CheckBox3";
inline constexpr const char* kMarkerA = "MarkerA";
inline constexpr const char* kMarkerB = "MarkerB";
inline constexpr const char* kNodeOneLabel = "NodeOneLabel";
inline constexpr const char* kRightPanel = "RightPanel";
inline constexpr const char* kRiverPicture = "RiverPicture";
inline constexpr const char* kShowTimeSeriesGraphs = "BitBtn2";

// Names for the branch table and the entries of its pop-up menu. The strings are used as they
// stand, even where they do not read like the command they name.
inline constexpr const char* kBranchGrid = "StringGrid1";
inline constexpr const char* kBranchMenu = "PopupMenu1";
inline constexpr const char* kChangeBranch = "Editselected1";
inline constexpr const char* kInsertBranch = "expandall1";
inline constexpr const char* kRemoveBranch = "hgkjk1";
inline constexpr const char* kCopyBranch = "Copy1";
inline constexpr const char* kPasteBranch = "Paste1";

// Names for the branch edit dialog and its two buttons.
inline constexpr const char* kBranchDialog = "EditBranch";
inline constexpr const char* kBranchDialogOk = "OkButton";
inline constexpr const char* kBranchDialogCancel = "CancelButton";

// buildResultTabs gives these names to the four result grids in the order C, H, Q, V. This is the
// same order as the grids_ array and the ResultTab enum.
inline constexpr const char* kGridC = "grid_C";
inline constexpr const char* kGridH = "grid_H";
inline constexpr const char* kGridQ = "grid_Q";
inline constexpr const char* kGridV = "grid_V";

// Names for the cover screen and its start button.
inline constexpr const char* kCover = "Cover";
inline constexpr const char* kStartButton = "StartButton";

}  // namespace zova::gui::names
