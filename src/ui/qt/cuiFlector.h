#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/cuiCellHandler.h"

class cmcCellCapsule;
class cmcGTex;
class cuiSheet;

// The popup selector: a borderless list of choices beside the cell that
// opened it, an overlay sheet in popup mode whose current item is the cell's
// current choice. A pick answers the opener through its capsule and closes
// the list; Escape, a click elsewhere or another window taking over close it
// without an answer. It is owned by the opener's window (the capsule's
// Owner) and destroys itself when it closes.
class cuiFlector : public QWidget {
 public:
  // Builds the list and shows it beside the opener's cell, sized to show every
  // item when that fits the work area. handler evaluates the items and takes
  // the answer, as it does the opener's cells. Returns at once.
  static cuiFlector* Open(const cmcCellCapsule& opener, cuiCellHandler handler,
                          int32_t initial_cell_id, int32_t initial_row, cmcGTex& table,
                          const std::string& name, int32_t font_percent);
  ~cuiFlector() override;

  cuiSheet& Sheet() { return *sheet_; }
  // The selector open now, or null.
  static cuiFlector* Current();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  cuiFlector(const cmcCellCapsule& opener, cuiCellHandler handler, int32_t initial_cell_id,
             int32_t initial_row, cmcGTex& table, const std::string& name, int32_t font_percent);
  void SizeToList();

  std::unique_ptr<cuiSheet> sheet_;
};
