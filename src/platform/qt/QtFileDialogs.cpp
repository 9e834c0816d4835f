/*
 * Runs one file dialog per request. OpenFile and SaveFile differ only in the flag they hand to
 * Run, which has Make build a fresh dialog, blocks until it closes and turns the choice into a
 * path. Cancelling gives an empty optional.
 */
#include "platform/qt/QtFileDialogs.h"

#include <QStringList>

#include "platform/qt/QtText.h"

std::unique_ptr<QFileDialog> QtFileDialogs::Make(const Request& request, bool save) const {
  auto dialog = std::make_unique<QFileDialog>(owner_);
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // AnyFile accepts a name that does not exist yet, which saving needs; ExistingFile refuses one.
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog->setNameFilter(QtText(request.filter));
  dialog->setDefaultSuffix(QtText(request.default_extension));
  if (!request.initial_dir.empty())
    dialog->setDirectory(QString::fromStdString(request.initial_dir));
  // The suggested name counts for saving only; an open request's file_name is ignored.
  if (save && !request.file_name.empty())
    dialog->selectFile(QString::fromStdString(request.file_name));
  if (!request.title.empty()) dialog->setWindowTitle(QtText(request.title));
  dialog->setWindowModality(Qt::ApplicationModal);
  return dialog;
}

std::optional<std::string> QtFileDialogs::Run(const Request& request, bool save) {
  std::unique_ptr<QFileDialog> dialog = Make(request, save);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog->selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front().toStdString();
}

std::optional<std::string> QtFileDialogs::OpenFile(const Request& request) {
  return Run(request, false);
}

std::optional<std::string> QtFileDialogs::SaveFile(const Request& request) {
  return Run(request, true);
}
