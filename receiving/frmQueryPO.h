#pragma once
// "Purchase Order Details": the lines of one purchase order of one client, modal. The
// opener fills txtClient, txtPO and, in txtPO's Tag, the receipt that Convert To Receipt
// fills (blank when it has none); Select answers through Grid's Tag ("SELECTED") and the
// grid's current row. Select, Cancel and a conversion hide the pop-up; the opener reads it
// and unloads it (Query_PO_Popup does exactly this).

#include "framework/Screen.h"

#include <QString>

namespace controls {
class CommandButton;
class FlexGrid;
class TextBox;
} // namespace controls

namespace lookups {
class RowPick;
} // namespace lookups

namespace receiving {

class frmQueryPO : public framework::Dialog {
    Q_OBJECT
public:
    frmQueryPO();
    ~frmQueryPO() override;

    // The list's call: "get_po_detail" in its QUERYPO shape.
    QString listCall() const;
    // The conversion's call, or empty (the message shown) when a value is missing.
    QString convertCall() const;

    void Reload_List();
    void Grid_Click();
    void cmdSelect_Click();
    void cmdAbort_Click();
    void cmdImportPO_Click();

    void Form_Load() override;
    void Form_Activate() override;

    // The form's public texts, emptied when it is created; nobody else reads them.
    QString SearchClient, SearchPO, SearchSONo, SearchRefNo, SearchInvoiceNo;
    QString ReturnStatus, ReturnClientCode, ReturnCustCode, ReturnSONo;

    controls::TextBox* txtClient = nullptr;
    controls::TextBox* txtPO = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::CommandButton* cmdSelect = nullptr;
    controls::CommandButton* cmdAbort = nullptr;
    controls::CommandButton* cmdImportPO = nullptr;

private:
    lookups::RowPick* pick_ = nullptr;
};

void registerQueryPO();

} // namespace receiving
