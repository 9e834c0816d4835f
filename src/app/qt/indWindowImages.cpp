#include "app/qt/indWindowImages.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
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

// A PNG of the resources, read without asking the image format plugins
// whether one of them reads PNG files (which loads every plugin).
QPixmap ReadPng(const QString& file) {
  QImageReader reader(file, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

// The 16-pixel picture NAME.png and its doubled one, NAME@2x.png, which
// scaled screens take. Each is decoded when it is first wanted: the window
// shows few of its pictures at start, and each at one scale.
class Picture : public QIconEngine {
 public:
  explicit Picture(const char* name) : name_(name) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device()->devicePixelRatio();
    Decoded(rect.size() * scale).paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Decoded(size).pixmap(size, 1.0, mode, state);
  }
  // size: in the device's pixels.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Decoded(size).pixmap(size / scale, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Decoded(size).actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {QSize(kImageSize, kImageSize), QSize(2 * kImageSize, 2 * kImageSize)};
  }
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new Picture(*this); }

 private:
  // The pictures that serve a request for so many pixels.
  const QIcon& Decoded(const QSize& pixels) {
    if (!normal_) {
      decoded_.addPixmap(ReadPng(QString(":/icons/%1.png").arg(name_)));
      normal_ = true;
    }
    if (!doubled_ && (pixels.width() > kImageSize || pixels.height() > kImageSize)) {
      decoded_.addPixmap(ReadPng(QString(":/icons/%1@2x.png").arg(name_)));
      doubled_ = true;
    }
    return decoded_;
  }

  const char* name_;
  bool normal_ = false;
  bool doubled_ = false;
  QIcon decoded_;
};

template <size_t N>
QtImageList ListOf(const char* const (&names)[N]) {
  QtImageList list(kImageSize, kImageSize);
  for (const char* name : names) list.Add(QIcon(new Picture(name)));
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
    icon.addPixmap(ReadPng(file));
  }
  return icon;
}
