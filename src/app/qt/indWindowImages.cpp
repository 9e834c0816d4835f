#include "app/qt/indWindowImages.h"

#include <QString>

namespace {
constexpr int kImageSize = 16;

const char* const kTreeImages[] = {
    "tree_rig", "tree_folder01", "tree_note01", "tree_note02", "tree_warn_lt", "tree_warn_rb",
};

const char* const kToolBarImages[] = {
    "bar_file_new", "bar_file_open", "bar_file_save",  "bar_com1",        "bar_com2",
    "bar_com3",     "bar_com4",      "bar_clone_read", "bar_clone_write", "bar_clone_info",
    "bar_pcg_pen",  "bar_pcg_fill",  "bar_pcg_slider",
};

// The 16-pixel picture and its doubled one, NAME@2x.png, which scaled
// screens take; both from the start, as a window may move to such a screen.
QIcon Picture(const char* name) {
  QIcon icon;
  icon.addFile(QString(":/icons/%1.png").arg(name), QSize(kImageSize, kImageSize));
  icon.addFile(QString(":/icons/%1@2x.png").arg(name), QSize(2 * kImageSize, 2 * kImageSize));
  return icon;
}

template <size_t N>
QtImageList ListOf(const char* const (&names)[N]) {
  QtImageList list(kImageSize, kImageSize);
  for (const char* name : names) list.Add(Picture(name));
  return list;
}
}  // namespace

QtImageList indWindowImages::TreeImages() { return ListOf(kTreeImages); }

QtImageList indWindowImages::ToolBarImages() { return ListOf(kToolBarImages); }

QIcon indWindowImages::ApplicationIcon() {
  QIcon icon;
  for (int scale : {1, 2, 4}) {
    const QString file =
        scale == 1 ? QString(":/icons/app.png") : QString(":/icons/app@%1x.png").arg(scale);
    icon.addFile(file, QSize(scale * kImageSize, scale * kImageSize));
  }
  return icon;
}
