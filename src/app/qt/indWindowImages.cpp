#include "app/qt/indWindowImages.h"

#include <QString>

namespace {
constexpr int kImageSize = 16;

const char* const kTreeImages[] = {
    "tree_rig", "tree_folder01", "tree_note01", "tree_note02", "tree_warn_lt", "tree_warn_rb",
};

const char* const kToolBarImages[] = {
    "bar_file_new",    "bar_file_open",   "bar_file_save",  "bar_com1",      "bar_com2",
    "bar_com3",        "bar_com4",        "bar_clone_read", "bar_clone_write", "bar_clone_info",
    "bar_pcg_pen",     "bar_pcg_fill",    "bar_pcg_slider",
};

// The 16-pixel picture; Qt takes NAME@2x.png beside it on scaled screens.
QString PictureFile(const char* name) { return QString(":/icons/%1.png").arg(name); }

template <size_t N>
QtImageList ListOf(const char* const (&names)[N]) {
  QtImageList list(kImageSize, kImageSize);
  for (const char* name : names) list.Add(QIcon(PictureFile(name)));
  return list;
}
}  // namespace

QtImageList indWindowImages::TreeImages() { return ListOf(kTreeImages); }

QtImageList indWindowImages::ToolBarImages() { return ListOf(kToolBarImages); }

QIcon indWindowImages::ApplicationIcon() {
  QIcon icon;
  for (const char* file : {"app.png", "app@2x.png", "app@4x.png"})
    icon.addFile(QString(":/icons/") + file);
  return icon;
}
