/*
 * Ties list categories and cell ids to the tables whose rows they edit, through two constant
 * arrays searched from the front. ListNotHolding and HasRows consult both arrays, while
 * CategoriesOfCell goes from a cell to its table and back to the categories that share it. The
 * tables are held by reference, so row counts are read from the tables themselves and a table's
 * address serves as its identity.
 */
#include "memmap/RowLists.h"

#include "cells/CellIds.h"
#include "cells/CellNameTable.h"
#include "cells/ImageLists.h"

namespace {

struct CategoryList {
  uint32_t category;
  const ListTable& table;
};

constexpr CategoryList kCategoryLists[] = {
    {CT_CRange_I, kIndividualRanges},  {CT_CRange_G, kGroupRanges},
    {CT_5Digit, kFiveDigitList},       {CT_SelGrp, kSelectableGroups},
    {CT_DirM, kDirectoryMemories},     {CT_StCall, kStatusCalls},
    {CT_Groups, kCallGroupList},       {CT_HuntCh, kHuntChannelList},
    {CT_PrefNdd, kPrefNddList},        {CT_Aad, kAadList},
    {CT_BlockFreq, kBlockFrequencies}, {CT_Conv, kConvChannels},
    {CT_Scrm, kScramblerCodes},        {CT_Dtmf, kDtmfMemories},
    {CT_CEdit, kUserCharacters},
};

// The cells first to last, whose rows are rows of the table; used under the
// table's category, or under none (a selection of the table's rows).
struct CellList {
  int32_t first;
  int32_t last;
  const ListTable& table;
  // False keeps CategoriesOfCell from naming a category for the cell, though its row is still
  // checked against the table.
  bool underCategory = true;
};

constexpr CellList kCellLists[] = {
    {CL_Person_CRangeInd_Min, CL_Person_CRangeInd_Max, kIndividualRanges},
    {CL_Person_CRangeGrp_Min, CL_Person_CRangeGrp_Max, kGroupRanges},
    {CL_Pers5digit_No, CL_Pers5digit_fin, kFiveDigitList},
    {CL_SelGrp_Number, CL_SelGrp_Text, kSelectableGroups},
    {CL_DirM_ChNo, CL_DirM_Text, kDirectoryMemories},
    {CL_CallSC_Query, CL_CallSC_Text, kStatusCalls},
    {CL_CallGroup_No, CL_CallGroup_Number, kCallGroupList},
    {CL_NetBlock_FreqCH, CL_NetBlock_FreqStep, kBlockFrequencies},
    {CL_Aad_No, CL_Aad_Value, kAadList},
    {CL_HuntNNo, CL_HuntNCh, kHuntChannelList},
    {CL_Ndd_No, CL_Ndd_Prio, kPrefNddList},
    {CL_Key_Trunk, CL_Key_Trunk, kTrunkKeys, false},
    {CL_Key_Conve, CL_Key_Conve, kConvKeys, false},
    {CL_ScrmSel, CL_ScrmSel, kScramblerCodes, false},
    {CL_PersConv_FreqRx, CL_PersConv_ScanTag, kConvChannels},
    {CL_Scrm_Code, CL_Scrm_Code, kScramblerCodes},
    {CL_DtmfCode, CL_DtmfCode, kDtmfMemories},
    {CL_Pcg, CL_Pcg, kUserCharacters},
};

const ListTable* TableOfCategory(uint32_t category) {
  for (const CategoryList& list : kCategoryLists)
    if (list.category == category) return &list.table;
  return nullptr;
}

// Both ends count, and so does an id numbered between them: an id inserted inside a range becomes
// a cell of that list. The first matching range wins.
const CellList* ListOfCell(int32_t cell) {
  for (const CellList& list : kCellLists)
    if (cell >= list.first && cell <= list.last) return &list;
  return nullptr;
}

const ListTable* TableOfCell(int32_t cell) {
  const CellList* list = ListOfCell(cell);
  return list ? &list->table : nullptr;
}

}  // namespace

std::optional<RowList> ListNotHolding(uint32_t category, int32_t cell, int32_t row) {
  // The category is tested first, so its name is reported when both lists lack the row.
  // kCategoryNames is indexed only after the category matched an entry; one without a table falls
  // through to the cell.
  if (const ListTable* table = TableOfCategory(category); table && !table->HasRow(row))
    return RowList{kCategoryNames[category], table->rows};
  if (const ListTable* table = TableOfCell(cell); table && !table->HasRow(row))
    return RowList{kCellNames[cell], table->rows};
  return std::nullopt;
}

bool HasRows(uint32_t category, int32_t cell) {
  return TableOfCategory(category) || TableOfCell(cell);
}

std::vector<uint32_t> CategoriesOfCell(int32_t cell) {
  std::vector<uint32_t> categories;
  const CellList* list = ListOfCell(cell);
  if (!list || !list->underCategory) return categories;
  // Compares addresses, not contents: CL_Scrm_Code leads to kScramblerCodes and so to CT_Scrm,
  // while CL_ScrmSel, on the same table, has already returned empty.
  for (const CategoryList& category : kCategoryLists)
    if (&category.table == &list->table) categories.push_back(category.category);
  return categories;
}
