#pragma once
#include <QIcon>
#include <vector>

class QPainter;

// An image list of the window: icons of one logical size, addressed by their
// index (the overlay's contract). The model side only passes it on to popups
// and reads the size of its images (the sheets' cuiImageList).
class QtImageList {
 public:
  QtImageList(int width, int height) : width_(width), height_(height) {}

  void Add(const QIcon& icon) { icons_.push_back(icon); }
  int Count() const { return static_cast<int>(icons_.size()); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const QIcon& Icon(int index) const { return icons_.at(static_cast<size_t>(index)); }
  // Draws image index with its top-left corner at (x, y), at the list's
  // logical size (sharp on scaled screens); an index out of range draws nothing.
  void Draw(QPainter& painter, int x, int y, int index) const;

 private:
  int width_;
  int height_;
  std::vector<QIcon> icons_;
};
