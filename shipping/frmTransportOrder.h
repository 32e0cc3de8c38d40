#pragma once
// The transport order screen: a client's transport orders, each with its pickup and
// delivery points and its transport details (carrier, vehicle, vessel or flight, waybill
// and bill of lading numbers, departure and arrival, instructions). One instance
// ("mnuTransportOrder"), two tabs: the order header and the order's lines. Clear, Save and
// Delete act on what the tab shown holds.
//
// frmTransportOrder.cpp holds the layout, the tabs, the choice of client and order and
// the look-ups; frmTransportOrder_Record.cpp reads, saves, clears and deletes the order.
// The fields of the order and where each one goes are the table of TransportOrder.h.

#include "framework/ClientParameters.h"
#include "framework/Screen.h"

#include <QString>
#include <QStringList>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace shipping {

struct TransportOrderField;

// The keys of the two tabs.
inline const QString kHeaderTab = QStringLiteral("HEADER");
inline const QString kDetailTab = QStringLiteral("DETAIL");

class frmTransportOrder : public framework::Screen {
    Q_OBJECT
public:
    frmTransportOrder();

    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPreview() override;
    void cmdPrint() override;
    void cmdHelp() override;

    // The key of the tab shown ("HEADER" or "DETAIL"); empty until the first tab change.
    QString currentTab() const { return tab_; }
    // The client's amendment mask for transport orders; empty until a client is chosen
    // through the client list.
    StatusChangeMask changeMask() const { return changeMask_; }

    // Every message of the screen: a plain message box titled with the application
    // title; answers the button pressed.
    static int message(const QString& text, int style);

    // The call texts the screen sends, built from what its boxes show.
    QString orderReadText(const QString& client, const QString& order) const;
    static QString openOrdersText(const QString& client);
    QString orderSaveText() const;
    QString detailsSaveText() const;
    QString lineSaveText() const;
    // The line in the editor (`TransportOrderLine`), in the order of its save's arguments.
    QStringList TransportOrderLine() const;
    static QString pointReadText(const QString& client, const QString& code);
    static QString waitingContainersText(const QString& client);
    static QString statusUpdateText(const QString& client, const QString& order, const QString& status);

    // The prompt a point's name box shows until a name is read or typed.
    static QString pointPrompt();
    // An air waybill number cut into its airline (3), country (3) and number (8), each
    // padded with blanks to its length.
    static QStringList splitAirWaybill(const QString& awb);
    // A computed figure as the line editor shows it: up to 15 significant digits, the
    // workstation's decimal separator, no thousands separator.
    static QString figureText(double value);

protected:
    void loadScreen() override;

private:
    // ---- layout, tabs, client and order (frmTransportOrder.cpp) -----------------------
    void declareClientFrame();
    void declareHeader();
    void declareDetail();
    void connectEvents();
    void tabPage_Click();
    void cboClient_DropDown();
    void Load_Client_Transport_Defaults();
    void Load_Open_Transport_Orders(controls::ComboBox* list, const QString& client);
    void cboOrder_DropDown();
    void cboOrder_Click();
    void cmdRelease_Click();
    void Offer_Release();
    void cmdAWB_Click();
    bool Update_Transport_Status(const QString& client, const QString& order, const QString& status);
    bool Print_Transport_Order(const QString& reportTemplate, bool preview);
    QString client() const;
    QString order() const;

    // ---- the order record (frmTransportOrder_Record.cpp) -------------------------------
    void Load_Transport_Order(const QString& client, const QString& order);
    void Save_Transport_Header();
    void Save_Transport_Instruction();
    void Clear_Transport_Header();
    bool Validate_Transport_Header();
    QWidget* field(const TransportOrderField& f) const;
    QString savedValue(const TransportOrderField& f) const;
    QStringList saveArguments(int savedBy, int count) const;

    // ---- points, lines and containers (frmTransportOrder_Lines.cpp) --------------------
    void Load_Transport_Point(controls::ComboBox* codeBox, const QString& code);
    void Load_Transport_Lines();
    // True when the line went to the server and was saved.
    bool Save_Transport_Line();
    void Clear_Transport_Line();
    void Load_Waiting_Containers(const QString& client);
    void BillCodeRate(const QString& client, const QString& billingGroup, const QString& serviceCode,
                      controls::TextBox* target);
    void grdDetail_Click();
    void cboServiceCode_DropDown();
    void recomputeVolume();
    void recomputeAmount();
    void recomputeGst();
    void connectLineEvents();
    controls::TextBox* box(const char* name) const;

    // ---- state --------------------------------------------------------------------------
    QString tab_;
    StatusChangeMask changeMask_;
    bool clientTyped_ = false;

    // ---- controls -----------------------------------------------------------------------
    controls::Frame* fraClient_ = nullptr;
    controls::ComboBox* cboClient_ = nullptr;
    controls::TextBox* txtClientName_ = nullptr;
    controls::ComboBox* cboOrder_ = nullptr;
    controls::ComboBox* cboOrderType_ = nullptr;
    controls::TextBox* txtStatus_ = nullptr;
    controls::CommandButton* cmdRelease_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::Frame* fraHeader_ = nullptr;
    controls::Frame* fraDetail_ = nullptr;
    controls::ComboBox* cboSrcCode_ = nullptr;
    controls::ComboBox* cboDestCode_ = nullptr;
    controls::ComboBox* cboDeliveryType_ = nullptr;
    controls::ComboBox* cboDeliveryPriority_ = nullptr;
    controls::Label* lblDeliveryType_ = nullptr;
    controls::Label* lblDeliveryPriority_ = nullptr;
    controls::TextBox* txtAWB_ = nullptr;
    controls::FlexGrid* grdDetail_ = nullptr;
    controls::TextBox* txtLineNo_ = nullptr;
    controls::ComboBox* cboBillingGroup_ = nullptr;
    controls::ComboBox* cboUOM_ = nullptr;
    controls::ComboBox* cboServiceCode_ = nullptr;
    controls::ComboBox* cboContainer_ = nullptr;
    controls::ComboBox* cboContainerType_ = nullptr;
    controls::TextBox* txtDate_ = nullptr;
    // The change rules stay quiet while Clear empties their operands.
    bool clearingLine_ = false;
};

void registerTransportOrderScreen();

} // namespace shipping
