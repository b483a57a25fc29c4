// Pieces the view windows share: the caption panel at the top, the window
// size derived from the screen, and the selected cells of a table as text.
// (What they share about charts lies in views/chart/chartcolumn.h.)
#pragma once

#include <QWidget>
#include <string>

#include "ui/userinterface.h"

class QLabel;
class QTableWidget;

namespace zova::gui {

// The panel across the top: 33 pixels high, its caption in a 19-pixel font.
QLabel* makeCaptionPanel(const QString& caption, QWidget* parent);

// Leaves only the close button in a dialog's title bar.
void closeButtonOnly(QWidget* dialog);
// Makes a dialog-style window of a fixed size, the screen's width and height
// less 100 pixels (frame included, the frame taken to be that of `owner`'s
// window), centred on the screen.
void fixScreenSize(QWidget* window, QWidget* owner);
// The height of the frame's title bar and borders above and below the client
// area of `owner`'s window (0 for a window without frame).
int frameHeightOf(QWidget* owner);

// The selected cells of a table as text for the clipboard: the rectangle
// around the selection, cells separated by tabs, rows by line feeds
// (unselected cells inside it empty). Empty without a selection.
QString selectedCellsText(const QTableWidget& table);

}  // namespace zova::gui
