#pragma once
// The shipment packing record as every packing screen reaches it: the read, the header
// write, the assignment of a picked order, close and reopen, the packing list, a new
// reference number and the reference look-up. The record lives on the server; nothing is
// kept here between calls.

#include <QString>
#include <QStringList>

class QWidget;

namespace controls {
class Label;
}

namespace packing {

// The header values of a header write, in the order the call sends them.
struct PackingHeader {
    QString user, client, shipment, customer;
    QString packingDate; // a date text
    QString carrier, vehicle, driver, route;
    QString despatchDate, etd, eta; // date texts
    QString shipMode, awb, hawb, billOfLading, vessel, voyage, container, remarks;
};

// What a status-row answer said; `answered` is false when no row came back.
struct PackingAnswer {
    bool answered = false;
    int status = 0;
    QString message, detail;
    QString shipment; // the header write's reference as stored
    QString packingStatus; // close and reopen: the status the packing now has
};

namespace ShipmentPacking {

QString readCall(const QString& client, const QString& shipment);
QString headerWriteCall(const PackingHeader& header);
QString assignmentCall(const QString& user, const QString& client, const QString& customer, const QString& key1,
                       const QString& key2, const QString& shipment, bool assign);
QString statusCall(bool close, const QString& client, const QString& shipment, const QString& user);

PackingAnswer writeHeader(const PackingHeader& header);
PackingAnswer assign(const QString& user, const QString& client, const QString& customer, const QString& key1,
                     const QString& key2, const QString& shipment, bool assign);
PackingAnswer changeStatus(bool close, const QString& client, const QString& shipment, const QString& user);
// Shows a close's or reopen's answer on a packing screen: a refusal (negative status) is
// an error and leaves the status shown; otherwise `statusLabel` takes the packing's new
// status and the message shows with the information icon. Nothing for no answer.
void showStatusChange(const PackingAnswer& answer, controls::Label* statusLabel);

// The next number of the "SHIPMENT_NO" series of the current client warehouse.
QString newNumber();
// The packing list through the report template "REPORT_TEMPLATE_PACKING"; false (with
// the message shown) for a blank client or reference.
bool printPackingList(const QString& client, const QString& shipment, const QString& user, bool preview);
// The "SHIP PACK" look-up into `target`.
void lookUp(QWidget* target, const QString& client, const QString& shipment);

} // namespace ShipmentPacking

} // namespace packing

namespace controls {
class ComboBox;
class TextBox;
}

namespace packing {

// The transport boxes the packing and loading screens share, and their look-ups on
// drop-down: carrier (entities of type CARRIER for the user's group), vehicle (trucks),
// driver and shipping mode (parameter codes), route (of the current client warehouse, or
// of the warehouse `warehouse` names).
struct TransportBoxes {
    controls::ComboBox* carrier = nullptr;
    controls::ComboBox* vehicle = nullptr;
    controls::ComboBox* driver = nullptr;
    controls::ComboBox* shipMode = nullptr;
    controls::ComboBox* route = nullptr;
    controls::ComboBox* warehouse = nullptr;
};
void connectTransportLookUps(const TransportBoxes& boxes);

// The pallet and carton boxes of a packing screen. A pallet's row fills the pallet
// dimensions; a carton's fills the carton's too and puts its pallet first in the list.
struct PackageBoxes {
    controls::ComboBox* pallet = nullptr;
    controls::TextBox* palletHeight = nullptr;
    controls::TextBox* palletDepth = nullptr;
    controls::TextBox* palletWidth = nullptr;
    controls::TextBox* palletWeight = nullptr;
    controls::TextBox* boxHeight = nullptr;
    controls::TextBox* boxDepth = nullptr;
    controls::TextBox* boxWidth = nullptr;
    controls::TextBox* boxWeight = nullptr;
    controls::TextBox* numPack = nullptr;
    controls::ComboBox* shipPacking = nullptr;
    controls::TextBox* packId = nullptr; // where the screen shows it
};
// A package's stored row (`shipment_packing_package_get`, kind "PALLET" or "BOX") into
// the boxes; nothing changes when the packing holds no such package.
void loadPackage(const PackageBoxes& boxes, const QString& client, const QString& shipment, const QString& kind,
                 const QString& number);
// The pallet box left: the pallet dimensions emptied, a typed pallet added to the list and
// chosen, and its stored row read.
void palletLeft(const PackageBoxes& boxes, const QString& client, const QString& shipment);

} // namespace packing
