// The "Help" menu, the user's guide lookup and the About box.
#include "helpmenu.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>
#include <QVBoxLayout>

#include "objectnames.h"
#include "ui/userinterface.h"
#include "views/chart/chart.h"

// Set by the build: the program's version and the libraries' versions, and
// where the guide lies relative to the executable's folder.
#ifndef ZOVA_VERSION
#define ZOVA_VERSION "unknown"
#endif
#ifndef ZOVA_EIGEN_VERSION
// These defaults apply only when the build defines no value of its own.
#define ZOVA_EIGEN_VERSION "3"
#endif
#ifndef ZOVA_GUIDE_INSTALLED
// Resolved relative to the executable's folder.
#define ZOVA_GUIDE_INSTALLED "../share/zova/guide/guide.html"
#endif
#ifndef ZOVA_GUIDE_BUILT
#define ZOVA_GUIDE_BUILT "docs/guide.html"
#endif

namespace zova::gui {

namespace {

QStringList guideCandidates(const QString& programDir) {
    const QDir dir(programDir);
    // The installed place is tried first, then the build tree's. cleanPath folds the "..", so a
    // program in P/bin finds P/share/zova/guide/guide.html.
    return {QDir::cleanPath(dir.filePath(ZOVA_GUIDE_INSTALLED)), QDir::cleanPath(dir.filePath(ZOVA_GUIDE_BUILT))};
}

}  // namespace

QString findUserGuide(const QString& programDir) {
    for (const QString& path : guideCandidates(programDir))
        if (QFileInfo(path).isFile()) return path;
    return {};
}

QString aboutText() {
    return QStringLiteral(
               "<h3>ZOVA %1</h3>"
               "<p>Teaching and studying the tide in an estuary with a one-dimensional channel model.</p>"
               "<p>Copyright &copy; 2026 the ZOVA developers.</p>"
               "<p>Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later).<br>"
               "ZOVA is free software: you can redistribute it and/or modify it under the terms of that "
               "licence. It comes with ABSOLUTELY NO WARRANTY. The full text is in the file LICENSE of the "
               "sources, on Debian in /usr/share/common-licenses/GPL-3, and at "
               "<a href=\"https://www.gnu.org/licenses/gpl-3.0.html\">www.gnu.org/licenses</a>.</p>"
               "<p>Libraries used:</p><ul>"
               "<li>Qt %2 (LGPL-3.0): windows, text and pictures</li>"
               "<li>QCustomPlot %3 (GPL-3.0): charts</li>"
               "<li>Eigen %4 (MPL-2.0): least squares of the tidal analysis</li>"
               "<li>Wine's Tahoma-compatible font, package fonts-wine (LGPL-2.1-or-later), when installed</li>"
               "</ul>")
        .arg(QStringLiteral(ZOVA_VERSION), QString::fromLatin1(qVersion()), chartLibraryVersion(),
             QStringLiteral(ZOVA_EIGEN_VERSION));
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(names::kAboutBox);
    setWindowTitle("About ZOVA");
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    // Taken from the icon theme. When the theme has no such icon, the box shows the text alone.
    const QIcon icon = QIcon::fromTheme("zova");
    if (!icon.isNull()) {
        auto* picture = new QLabel(this);
        picture->setPixmap(icon.pixmap(64, 64));
        picture->setAlignment(Qt::AlignTop);
        row->addWidget(picture);
    }
    auto* text = new QLabel(aboutText(), this);
    text->setObjectName(names::kAboutText);
    text->setWordWrap(true);
    // Links open outside the dialog, and the text can be selected and its links clicked.
    text->setOpenExternalLinks(true);
    text->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // A minimum width keeps the wrapped text from being squeezed into a narrow column.
    text->setMinimumWidth(460);
    row->addWidget(text, 1);
    column->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    column->addWidget(buttons);
}

HelpMenu::HelpMenu(QMenuBar* bar, zova::UserInterface& ui, QWidget* dialogParent)
    : QObject(bar), ui_(ui), dialogParent_(dialogParent), programDir_(QCoreApplication::applicationDirPath()) {
    QMenu* help = bar->addMenu("Help");
    help->setObjectName(names::kHelpMenu);
    QAction* guide = help->addAction("User's guide");
    guide->setObjectName(names::kUsersGuide);
    QAction* about = help->addAction("About ZOVA");
    about->setObjectName(names::kAboutZOVA);
    connect(guide, &QAction::triggered, this, &HelpMenu::UsersGuide1Click);
    connect(about, &QAction::triggered, this, &HelpMenu::AboutZOVA1Click);
}

void HelpMenu::UsersGuide1Click() {
    const QString guide = findUserGuide(programDir_);
    if (guide.isEmpty()) {
        // When the guide is missing, the message names both places where it was looked for, joined
        // by " or ".
        ui_.error(("The user's guide was not found. It belongs in " + guideCandidates(programDir_).join(" or ") + ".")
                      .toStdString());
        return;
    }
    // openUrl returns false when no handler for the file could be started.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(guide)))
        ui_.error(("No browser could be started to show the user's guide, " + guide + ".").toStdString());
}

void HelpMenu::AboutZOVA1Click() {
    // Modal and on the stack, so the box is destroyed when exec returns.
    AboutBox box(dialogParent_);
    box.exec();
}

}  // namespace zova::gui
