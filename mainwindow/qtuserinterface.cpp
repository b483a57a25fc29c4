// Message boxes and file dialogs for the desktop program.
#include "qtuserinterface.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>

namespace zova::gui {

namespace {

// Confirmation becomes Qt's Question icon. None, and any value the switch does not list, falls
// through to NoIcon.
QMessageBox::Icon qtIcon(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Information: return QMessageBox::Information;
        case BoxIcon::Warning: return QMessageBox::Warning;
        case BoxIcon::Confirmation: return QMessageBox::Question;
        case BoxIcon::Error: return QMessageBox::Critical;
        case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A box without an icon takes the application's name as its title.
QString boxTitle(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Information: return QStringLiteral("Information");
        case BoxIcon::Warning: return QStringLiteral("Warning");
        case BoxIcon::Confirmation: return QStringLiteral("Confirm");
        case BoxIcon::Error: return QStringLiteral("Error");
        case BoxIcon::None: break;
    }
    return QCoreApplication::applicationName();
}

// Plain text format keeps a '<' in a message from being read as rich text. exec returns the
// standard button that was clicked, and question compares that value with Yes.
int runBox(QWidget* parent, const std::string& text, BoxIcon icon, QMessageBox::StandardButtons buttons) {
    QMessageBox box(qtIcon(icon), boxTitle(icon), QtUserInterface::boxText(text), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    QtUserInterface::keepLinesWhole(box);
    return box.exec();
}

}  // namespace

// The order matters. "\r\n" is replaced first, then "\n\r", then any lone '\r'. For example,
// "a\r\nb" becomes "a\nb"; if lone '\r' were replaced first, it would become "a\n\nb", with two
// line breaks.
QString QtUserInterface::boxText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

void QtUserInterface::keepLinesWhole(QMessageBox& box) {
    // The box's text label is found by Qt's internal object name. If it is not there, the box
    // keeps its default wrapping.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    const QFontMetrics metrics(label->font());
    int longest = 0;
    for (const QString& line : box.text().split(QLatin1Char('\n')))
        longest = qMax(longest, metrics.horizontalAdvance(line));
    // A box wraps long lines at a fixed width; a formula broken in two is
    // hard to read, so the box grows up to most of the screen instead.
    const QScreen* screen = box.screen();
    // For example, an available screen width of 1920 px allows at most 1536 px. With no screen,
    // the limit is 1200 px. The longest line is measured in the label's own font, and 4 px are
    // added to that width.
    const int widest = screen ? screen->availableGeometry().width() * 8 / 10 : 1200;
    label->setMinimumWidth(qMin(longest + 4, widest));
}

QString QtUserInterface::startFolder(const std::string& initialFolder) {
    // Only a string of exactly two characters, a letter and a colon, counts as a bare drive. A
    // path such as "C:\data" is passed on unchanged.
    const bool driveLetter =
        initialFolder.size() == 2 && initialFolder[1] == ':' &&
        ((initialFolder[0] >= 'A' && initialFolder[0] <= 'Z') || (initialFolder[0] >= 'a' && initialFolder[0] <= 'z'));
    return driveLetter ? QDir::homePath() : QString::fromStdString(initialFolder);
}

// Parts are read in description|pattern pairs, and an unpaired last part is dropped. For example,
// "Pictures|*.png;*.jpg" gives "Pictures (*.png *.jpg)". A description that already has '(' is
// kept as written.
QString QtUserInterface::qtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (description.contains(QLatin1Char('(')) ? description : description + " (" + patterns + ")");
    }
    return filters.join(QStringLiteral(";;"));
}

QString QtUserInterface::filterSuffix(const QString& nameFilter) {
    // The last pair of parentheses is used, so a '(' inside the description does not matter. For
    // example, "PNG pictures (*.png *.jpg)" gives "png". "*" fails the "*." test, and "*.*" leaves
    // "*", which is rejected.
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = nameFilter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open) return {};
    const QString patterns = nameFilter.mid(open + 1, close - open - 1).trimmed();
    const QString first = patterns.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (!first.startsWith(QLatin1String("*."))) return {};
    const QString suffix = first.mid(2);
    if (suffix.isEmpty() || suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?'))) return {};
    return suffix;
}

// The order is the modal window, then the active window, then parent_, which may be null.
QWidget* QtUserInterface::boxParent() const {
    // A box parented to the main window while a view is open would lift the
    // main window over the view and leave the view behind it.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return parent_;
}

void QtUserInterface::message(const std::string& text, BoxIcon icon) {
    runBox(boxParent(), text, icon, QMessageBox::Ok);
}

void QtUserInterface::error(const std::string& text) { runBox(boxParent(), text, BoxIcon::Error, QMessageBox::Ok); }

// The answer is true only when Yes was clicked. Any other outcome counts as No.
bool QtUserInterface::question(const std::string& text, BoxIcon icon) {
    return runBox(boxParent(), text, icon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtUserInterface::openFileName(const FileDialogOptions& options) {
    return fileName(options, false);
}

std::optional<std::string> QtUserInterface::saveFileName(const FileDialogOptions& options) {
    return fileName(options, true);
}

// Shared by open and save. save switches the accept mode, allows a name that does not exist yet,
// and makes the type-driven extension apply.
std::optional<std::string> QtUserInterface::fileName(const FileDialogOptions& options, bool save) {
    QFileDialog dialog(boxParent(), QString::fromStdString(options.title), startFolder(options.initialFolder),
                       qtNameFilters(options.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString::fromStdString(options.defaultExtension));
    // The options say when to confirm an overwrite, while Qt's flag says when not to, hence the
    // negation.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    if (!options.initialFileName.empty()) dialog.selectFile(QString::fromStdString(options.initialFileName));
    if (save) {
        // The file type shown decides the extension of a name typed without
        // one (PNG chosen, "chart" typed: chart.png). The dialog starts at
        // the type of the name it proposes.
        const QString proposed = QFileInfo(QString::fromStdString(options.initialFileName)).suffix();
        for (const QString& filter : dialog.nameFilters()) {
            // The first filter whose extension matches the proposed name, ignoring case, is
            // preselected. An empty proposed suffix preselects nothing.
            if (!proposed.isEmpty() && filterSuffix(filter).compare(proposed, Qt::CaseInsensitive) == 0) {
                dialog.selectNameFilter(filter);
                break;
            }
        }
        const QString fallback = QString::fromStdString(options.defaultExtension);
        // A filter that yields no extension, such as "All files (*.*)", falls back to the options'
        // default extension.
        const auto followFilter = [&dialog, fallback](const QString& filter) {
            const QString suffix = filterSuffix(filter);
            dialog.setDefaultSuffix(suffix.isEmpty() ? fallback : suffix);
        };
        // Applied once for the filter shown at start, then again on every filter change the user
        // makes.
        followFilter(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    }
    // A cancelled dialog, or one with no selection, gives nullopt. Otherwise only the first
    // selected file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

}  // namespace zova::gui
