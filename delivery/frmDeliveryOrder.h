#pragma once
// The despatch screen ("mnuOutgoing", one instance): one client's picked sales orders of
// one warehouse are gathered on a trip (the load reference), the trip's transport is
// recorded, its pallets checked and its documents run: despatch labels, packing lists,
// delivery orders (generated on the server, with the client's exports, delivery advices
// and waybill files), load manifest, carrier order, invoices and load summary.
//
// frmDeliveryOrder.cpp holds the layout, the pages, the client options, the lists and
// the clearing; frmDeliveryOrder_Load.cpp the order selection, the trip data, the load
// figures, the pallet update and the truck record; frmDeliveryOrder_Run.cpp the copies
// boxes and the document run.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
class UpDown;
} // namespace controls

namespace delivery {

class frmDeliveryOrder : public framework::Screen {
    Q_OBJECT
public:
    frmDeliveryOrder();

    QString toolBarLetters() const override;

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdPostIt() override;
    void cmdHelp() override;

    // Empties the trip for the next despatch; the client, warehouse and filter stay.
    void Clear4NextDespatch();

    // What the tests read of the run.
    QString currentPage() const { return m_sCurrentPage; }
    QString loadRef() const;
    bool oneOrderOnly() const { return m_bOneOrderOnly; }
    QString customer() const { return m_sCustomer; }

    // The client box losing the focus: the client's options and the pending list.
    void cboClient_LostFocus();
    // The order filter's click.
    void cboOrderFilter_Click();
    // The order list's click and double click on its current row.
    void grdSO_Click();
    void grdSO_DblClick();
    // Selects page `key` ("SOLIST", "PALLET", "REPACK") and runs its page change.
    void selectPage(const QString& key);
    // The copies boxes' buttons.
    void udnCopy_UpClick(int index);
    void udnCopy_DownClick(int index);

    // ---- repacking and cancelling picks (frmDeliveryOrder_Repack.cpp) -----------------
    // A click on the pallet list's current row: the pallet's flag toggled on every row.
    void grdPallet_Click();
    // Selects option `key` ("RECONFIGURE", "LINE", "PALLET") and runs its change.
    void selectPickedOption(const QString& key);
    void tabPickedOption_Click();
    // A click on the picked lines' current row.
    void grdSOPicked_Click();
    void cmdNewPallet_Click();
    void cboRepackQty_GotFocus();
    void cboRepackQty_LostFocus();
    void cboRepackQty_DropDown();
    void cmdCancelSO_Click();
    double sourceQty() const { return m_dSourceQty; }

    // ---- PDF copies (frmDeliveryOrder_Run.cpp) ------------------------------------------
    // Files one copy of a despatch document as a PDF; answers the attachment list with
    // the copy's path added, or as it came when no copy was made.
    QString PDFdocCreate(const QString& list, const QString& fileName, const QString& templateCode,
                         const QString& p1, const QString& p2, const QString& p3, const QString& p4);

protected:
    void loadScreen() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

private:
    // ---- frame, pages and lists (frmDeliveryOrder.cpp) ----------------------------------
    void declareLayout();
    void declareTripData();
    void declareCopies();
    void connectEvents();
    void tabPage_Click();
    void cboWarehouse_DropDown();
    void cboClient_DropDown();
    void LoadPendingOrders();
    void LoadDespatchPallets();
    void LoadPickedLines();
    void ClearIncompleteDespatch();
    QString client() const;

    // ---- selection, trip data, load figures (frmDeliveryOrder_Load.cpp) -----------------
    bool WorkInProgressCheck();
    bool DespatchSerialCheck(const QString& client, const QString& salesOrder);
    void UpdateLoadSummary(const QString& client, const QString& loadRef, const QString& salesOrder,
                           const QString& extra);
    void ShowLoadSummary();
    void LoadTruckLimits(const QString& vehicle);
    bool UpdateDespatchDelivery();
    void UpdateTruckLoad(const QString& kind);
    void cmdPallet_Click();
    void cmdAddress_Click(bool reassign);
    void connectLookups();

    // ---- repacking (frmDeliveryOrder_Repack.cpp) ------------------------------------------
    void declareRepack();
    void connectRepack();
    QString pickedOption() const;
    void SaveRepack();
    void RepackPicks();
    void CancelPickedLines();
    void CancelPickedPallet();
    void ClearRepack();

    // ---- documents (frmDeliveryOrder_Run.cpp) -------------------------------------------
    void CreatePDFCopies();
    void UpdateDocAttach(const QString& client, const QString& customer, const QString& salesOrder,
                         const QString& list);
    void txtCopy_Change(int index);
    int copies(int index) const;
    void PrintDespatchDocuments(bool preview);
    bool PrintDespatchLabel(bool preview, long copies);
    bool PrintPackingList(bool preview, long copies);
    void PrintDeliveryOrders(bool preview, long copies);
    void RunDeliveryOrders(bool preview, long copies);
    bool GenerateDO(const QString& loadRef);
    void PrintLoadManifest(bool preview, long copies);
    void PrintCarrierOrder(bool preview, long copies);
    void GenerateInvoices(bool preview, long copies);
    void PrintInvoice(const QString& client, const QString& invoice, bool preview, long copies);
    void PrintLoadSummary(bool preview, long copies);
    void runTemplate(const QString& code, const QString& client, const QString& customer,
                     const QStringList& parameters, bool preview, long copies);

    // ---- state ----------------------------------------------------------------------------
    QString m_sCurrentPage;
    QString m_sPreviousPage;
    bool m_bClientTyped = false;
    bool m_bInterfaceExport = false;
    QString m_sDespatchOption;
    QString m_sFilePrefix;
    bool m_bOneOrderOnly = false;
    QString m_sOrderFilter;
    QString m_sCustomer;
    bool activated_ = false;
    bool clicking_ = false;
    bool doublePending_ = false;
    // The permit an order click last showed: a different text in the box was typed by the
    // user and is meant for the order put on the trip next.
    QString shownPermit_;
    double m_dSourceQty = 0;
    long m_nPickedRow = 0;

    // ---- controls -------------------------------------------------------------------------
    controls::ComboBox* cboWarehouse = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboOrderFilter = nullptr;
    controls::ComboBox* cboSelection = nullptr;
    controls::TextBox* txtSalesOrder = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::Frame* fraSOlist = nullptr;
    controls::Frame* fraRepack = nullptr;
    controls::Frame* fraReports = nullptr;
    controls::Label* lblNote = nullptr;
    controls::FlexGrid* grdSO = nullptr;
    controls::FlexGrid* grdPallet = nullptr;
    controls::FlexGrid* grdSOPicked = nullptr;
    controls::FlexGrid* grdDOlist = nullptr;
    controls::TextBox* txtLoadRef = nullptr;
    controls::ComboBox* cboCarrier = nullptr;
    controls::ComboBox* cboRoute = nullptr;
    controls::ComboBox* cboVehicle = nullptr;
    controls::ComboBox* cboDriver = nullptr;
    controls::ComboBox* cboContainer = nullptr;
    controls::ComboBox* cboShipMode = nullptr;
    controls::TextBox* txtVessel = nullptr;
    controls::TextBox* txtVoyage = nullptr;
    controls::TextBox* txtAWB = nullptr;
    controls::TextBox* txtHAWB = nullptr;
    controls::TextBox* txtBL = nullptr;
    controls::ComboBox* cboCustomType = nullptr;
    controls::TextBox* txtCustomPermit = nullptr;
    controls::ComboBox* cboDeliveryDate = nullptr;
    controls::ComboBox* cboDespatchDate = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::TextBox* txtNumSO = nullptr;
    controls::Label* lblItemCount = nullptr;
    controls::Label* lblItemQty = nullptr;
    controls::Label* lblVolume = nullptr;
    controls::Label* lblWeight = nullptr;
    controls::TextBox* txtTruckLoadVolume = nullptr;
    controls::TextBox* txtTruckLoadWeight = nullptr;
    controls::TabStrip* tabPickedOption = nullptr;
    controls::Frame* fraSourcePallet = nullptr;
    controls::Frame* fraReconfigure = nullptr;
    controls::TextBox* txtSourcePallet = nullptr;
    controls::TextBox* txtSelectedItem = nullptr;
    controls::TextBox* txtRepackUOM = nullptr;
    controls::ComboBox* cboRepackQty = nullptr;
    controls::TextBox* txtDestPallet = nullptr;
    controls::TextBox* txtHeight = nullptr;
    controls::TextBox* txtDepth = nullptr;
    controls::TextBox* txtWidth = nullptr;
    controls::TextBox* txtWeight = nullptr;
    controls::TextBox* txtCopy[7] = {};
    controls::UpDown* udnCopy[7] = {};
};

void registerDeliveryOrderScreen();

} // namespace delivery
