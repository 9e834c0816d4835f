// The QPainter canvas: what it draws lands where the sheet expects it, in the
// colours of the notation, and it measures as it draws on every device.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtImageList.h"
#include "qt/QtTestSupport.h"

namespace {

// TColor holds red in its lowest byte, the reverse of Qt's QRgb, so 0x0000FF is pure red and
// 0x800000 has blue 128, read back from the image as qRgb(0, 0, 128).
constexpr TColor kRed = 0x0000FF;  // 0x00BBGGRR
constexpr TColor kNavy = 0x800000;

// Each test gets a new fixture, so it starts on a white 120 by 60 image and a default font. What a
// canvas drew is then read back as pixels, either at chosen points or as the bounding box that
// Inked() returns.
class PlatformCanvasTest : public QtTest {
 protected:
  PlatformCanvasTest() : image(120, 60, QImage::Format_RGB32) { image.fill(Qt::white); }

  // The bounding box of the pixels that are not white, or an empty rectangle.
  QRect Inked() const {
    // A default QRect is null, and uniting it with a pixel gives that pixel alone, so an untouched
    // image ends as an empty box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
  }

  QImage image;
  datFont font;
};

TEST_F(PlatformCanvasTest, ColoursOfTheNotation) {
  const QPalette palette = QGuiApplication::palette();
  EXPECT_EQ(QtColorOf(kRed, palette), QColor(255, 0, 0));
  // Three different bytes show a swapped order: 0x80 is blue, 0x40 green and 0x20 red, and QColor
  // takes them the other way round.
  EXPECT_EQ(QtColorOf(0x00804020, palette), QColor(0x20, 0x40, 0x80));
  EXPECT_EQ(QtColorOf(clSysWindow, palette), palette.color(QPalette::Base));
  EXPECT_EQ(QtColorOf(clSysHighlight, palette), palette.color(QPalette::Highlight));
  EXPECT_EQ(QtColorOf(clSysBtnFace, palette), palette.color(QPalette::Button));
  // The constant has its top bit set, so it must be looked up in the palette, here in the disabled
  // group, and not split into colour bytes.
  EXPECT_EQ(QtColorOf(0x80000011u, palette), palette.color(QPalette::Disabled, QPalette::Text));
}

TEST_F(PlatformCanvasTest, FillsAndFramesTheRectangleWithoutItsRightAndBottomEdge) {
  {
    // The inner block ends the painter before the pixels are read, so the drawing on the image is
    // complete by then.
    QPainter painter(&image);
    QtCanvas canvas(painter);
    canvas.SetBrushColor(kRed);
    // The right and bottom values are exclusive: x runs from 10 to 29 and y from 5 to 24, which is
    // why columns 30 and rows 25 are expected white below.
    canvas.FillRect({10, 5, 30, 25});
    canvas.SetBrushColor(kNavy);
    canvas.FrameRect({50, 5, 60, 15});
  }
  EXPECT_EQ(image.pixel(10, 5), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(29, 24), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(30, 24), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(29, 25), qRgb(255, 255, 255));
  // The frame's outermost pixels are x 50 to 59 and y 5 to 14. These two corners lie on opposite
  // sides, so all four edges are placed by them.
  EXPECT_EQ(image.pixel(50, 14), qRgb(0, 0, 128));
  EXPECT_EQ(image.pixel(59, 5), qRgb(0, 0, 128));
  EXPECT_EQ(image.pixel(55, 10), qRgb(255, 255, 255));  // a frame only
}

TEST_F(PlatformCanvasTest, TextStartsAtItsTopLeftCornerAndFitsItsExtent) {
  // A negative height is the pixel size of the font, so this asks for 16 pixels.
  font.height = -16;
  cmcCanvas::Extent extent;
  {
    QPainter painter(&image);
    QtCanvas canvas(painter);
    canvas.SetFont(font);
    canvas.SetFontColor(clRgbBlack);
    canvas.TextOut(20, 10, "HHH");
    extent = canvas.LineExtent("HHH");
  }
  const QRect inked = Inked();
  ASSERT_FALSE(inked.isEmpty());
  EXPECT_GE(inked.left(), 20);
  // A glyph may keep a small gap before its first stroke, so the ink may begin up to three pixels
  // right of the x asked for, but not left of it.
  EXPECT_LE(inked.left(), 23);
  EXPECT_GE(inked.top(), 10);
  EXPECT_LE(inked.right(), 20 + extent.width);
  EXPECT_LE(inked.bottom(), 10 + extent.height);
  EXPECT_GT(extent.width, 20);
  EXPECT_GE(extent.height, 16);
}

TEST_F(PlatformCanvasTest, TheFontColourComesWithTheFontAndCanBeChangedAfter) {
  QPainter painter(&image);
  QtCanvas canvas(painter);
  font.color = kNavy;
  canvas.SetFont(font);
  EXPECT_EQ(canvas.FontColor(), kNavy);
  // The colour set here replaces the font's own until the next SetFont.
  canvas.SetFontColor(kRed);
  EXPECT_EQ(canvas.FontColor(), kRed);
  // A canvas that skipped an unchanged font entirely would keep kRed here. Setting an equal font
  // must still bring its colour back.
  canvas.SetFont(font);  // the same font again
  EXPECT_EQ(canvas.FontColor(), kNavy);
}

TEST_F(PlatformCanvasTest, PixelHeightsAreDevicePixelsAndPointSizesFollowTheResolution) {
  QImage fine(10, 10, QImage::Format_RGB32);
  // Four times the dots per metre in both directions makes this image stand for a finer device,
  // such as a printer.
  fine.setDotsPerMeterX(4 * image.dotsPerMeterX());
  fine.setDotsPerMeterY(4 * image.dotsPerMeterY());
  QtCanvas screen(image);
  QtCanvas printer(fine);
  font.height = -20;
  screen.SetFont(font);
  printer.SetFont(font);
  // With the height given in pixels the resolution must not matter, so both canvases report the
  // same number.
  EXPECT_EQ(printer.LineExtent("Ag").height, screen.LineExtent("Ag").height);

  datFont points;  // the default height: the size in points counts
  points.size = 12;
  screen.SetFont(points);
  printer.SetFont(points);
  // Text heights are whole pixels, so one pixel of rounding on the screen already becomes four
  // after the multiplication. The margin of 8 allows for that.
  EXPECT_NEAR(printer.LineExtent("Ag").height, 4 * screen.LineExtent("Ag").height, 8);
}

TEST_F(PlatformCanvasTest, AMeasuringCanvasMeasuresAsTheDrawingOneOnTheSameDevice) {
  font.height = -14;
  font.styles = datFont::fsBold;
  // Made from the device without a painter, the canvas can measure text but has nothing to draw
  // with, so the FillRect below must leave the image white.
  QtCanvas measuring(image);
  measuring.SetFont(font);
  measuring.SetBrushColor(kRed);
  measuring.FillRect({0, 0, 50, 50});  // draws nothing
  EXPECT_TRUE(Inked().isEmpty());
  QPainter painter(&image);
  QtCanvas drawing(painter);
  drawing.SetFont(font);
  EXPECT_EQ(measuring.LineExtent("Channel 32").width, drawing.LineExtent("Channel 32").width);
  EXPECT_EQ(measuring.LineExtent("Channel 32").height, drawing.LineExtent("Channel 32").height);
}

TEST_F(PlatformCanvasTest, TheFontOfTheNotation) {
  datFont f;
  f.name = "Monospace";
  f.height = -18;
  f.styles = datFont::fsBold | datFont::fsUnderline;
  f.pitch = datFont::fpFixed;
  const QFont q = QtFontOf(f);
  EXPECT_EQ(q.family(), "Monospace");
  EXPECT_EQ(q.pixelSize(), 18);
  EXPECT_TRUE(q.bold());
  EXPECT_TRUE(q.underline());
  EXPECT_FALSE(q.italic());
  EXPECT_TRUE(q.fixedPitch());
  datFont title;  // a new default font given only a size, as a title is
  title.size = 11;
  // Without a height of its own the font goes by its size in points, so pointSize() is the value
  // to check and not pixelSize().
  EXPECT_EQ(QtFontOf(title).pointSize(), 11);
}

TEST_F(PlatformCanvasTest, ImagesAndPolygonsDrawWhereAsked) {
  QPixmap green(16, 16);
  green.fill(Qt::green);
  QtImageList images(16, 16);
  images.Add(QIcon(green));
  {
    QPainter painter(&image);
    QtCanvas canvas(painter, &images);
    canvas.DrawImage(30, 20, 0);
    // The list holds one image, at index 0. An index past the end must be ignored, which the white
    // pixel at (0, 0) confirms.
    canvas.DrawImage(0, 0, 7);  // none there
    canvas.SetPen(clRgbBlack, 1);
    canvas.SetBrushColor(kRed);
    canvas.Polygon({{80, 10}, {100, 10}, {100, 30}, {80, 30}});
  }
  EXPECT_EQ(image.pixel(30, 20), qRgb(0, 255, 0));
  // The image is 16 pixels square, so from (30, 20) it reaches (45, 35), and (46, 36) is the first
  // pixel beyond its corner.
  EXPECT_EQ(image.pixel(45, 35), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(46, 36), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(90, 20), qRgb(255, 0, 0));
  // The pen draws the outline over the brush: the corner is black while the middle of the square
  // at (90, 20) is red.
  EXPECT_EQ(image.pixel(80, 10), qRgb(0, 0, 0));
}

}  // namespace
