#pragma once
#include <QFileDialog>
#include <memory>

#include "platform/FileDialogs.h"

class QWidget;

// The file-open and file-save dialogs on Qt, modal over the owner window. The
// request's filter is in Qt's notation ("Name (*.ext);;All files (*)") and its
// default extension is added to a typed name without one. Paths are UTF-8.
// Saving over an existing file asks first.
class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }

  std::optional<std::string> OpenFile(const Request& request) override;
  std::optional<std::string> SaveFile(const Request& request) override;

  // The dialog that OpenFile or SaveFile runs, not yet shown.
  std::unique_ptr<QFileDialog> Make(const Request& request, bool save) const;

 private:
  std::optional<std::string> Run(const Request& request, bool save);

  QWidget* owner_;
};
