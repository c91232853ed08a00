/*
 * Implements the dialog interface with Qt, parented to the active window. Message boxes map the
 * program's icons, buttons and answers to Qt's. The file-open dialog takes its filters from
 * QtFilterList. Text is decoded from the local 8-bit encoding, and the chosen path is returned in
 * it.
 */
#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace quorvane::platform {

namespace {

// Exclamation and Warning share Qt's warning icon; None and any unlisted value give no icon.
QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Exclamation:
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Stop: return QMessageBox::Critical;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Ok and any unlisted answer map to Qt's Ok button.
QMessageBox::StandardButton ToQtButton(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Yes: return QMessageBox::Yes;
        case MessageAnswer::No: return QMessageBox::No;
        case MessageAnswer::Cancel: return QMessageBox::Cancel;
        case MessageAnswer::Ok: break;
    }
    return QMessageBox::Ok;
}

// The window that asks: the one the user is working in. A box or dialog it owns stays above
// it and opens centred over it.
QWidget* AskingWindow() { return QApplication::activeWindow(); }

}  // namespace

MessageAnswer QtDialogs::ShowMessage(const MessageBox& box) {
    QMessageBox dialog(ToQtIcon(box.icon), QString::fromLocal8Bit(box.title),
                       QString::fromLocal8Bit(box.text), QMessageBox::NoButton, AskingWindow());
    // Plain text, so a message that looks like markup shows exactly as written.
    dialog.setTextFormat(Qt::PlainText);
    // Closing the box by Escape or its close box gives the most careful answer.
    MessageAnswer escapeAnswer = MessageAnswer::Ok;
    if (box.buttons == MessageButtons::YesNo) {
        dialog.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        escapeAnswer = MessageAnswer::No;
    } else if (box.buttons == MessageButtons::YesNoCancel) {
        dialog.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        escapeAnswer = MessageAnswer::Cancel;
    } else {
        dialog.setStandardButtons(QMessageBox::Ok);
    }
    dialog.setEscapeButton(ToQtButton(escapeAnswer));
    dialog.setDefaultButton(ToQtButton(box.defaultAnswer));
    // Ok, and any result not listed here such as Escape, gives escapeAnswer; for an Ok-only box
    // that is Ok.
    switch (dialog.exec()) {
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        default: return escapeAnswer;
    }
}

// Reads names and patterns in pairs; a trailing name without a pattern is dropped. For example,
// "Pictures|*.bmp;*.jpg|All|*.*" gives "Pictures (*.bmp *.jpg)" and "All (*)".
QStringList QtFilterList(const std::string& filters) {
    QStringList parts = QString::fromLocal8Bit(filters).split(u'|');
    QStringList list;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        pattern.replace(u';', u' ');
        list << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
    }
    return list;
}

std::string QtDialogs::ChooseFileToOpen(const FileDialog& spec) {
    QFileDialog dialog(AskingWindow(), QString::fromLocal8Bit(spec.title),
                       QString::fromLocal8Bit(spec.proposedPath));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (spec.showHidden) dialog.setFilter(dialog.filter() | QDir::Hidden);
    QStringList filters = QtFilterList(spec.filters);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // A selectedFilter index out of range falls back to the first filter.
        dialog.selectNameFilter(filters.value(spec.selectedFilter, filters.first()));
    }
    // A cancelled dialog or an empty selection gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toLocal8Bit().toStdString();
}

}  // namespace quorvane::platform
