#pragma once
// The product master as screens ask it: which attributes an item's stock carries
// (`ProductConfig`), and small product questions, one stored procedure each. Nothing is
// cached; every call asks the server again.
//
// Routines marked "passing" report a failure the caller must handle through `ok`
// (false when the server gave no result set or an unreadable column); the others are
// quiet and answer their default.

#include <QString>

// The tracking flags and defaults of one client's item, in the order the server lists
// them. A product without a configuration row gives the default record.
struct ProductConfig {
    bool bLot = false;
    bool bBatch = false;
    bool bExpiry = false;
    bool bProduction = false;
    bool bSize = false;
    bool bColor = false;
    bool bClass = false;
    bool bWeight = false;
    bool bDimensions = false;
    bool bSerial = false;          // serial numbers "T" or "R"
    bool bSupplier = false;
    bool bOwner = false;
    bool bDualUOM = false;
    bool bBonded = false;
    bool bAutoZoning = false;
    QString sDefaultGrade;
    QString sReserved;             // kept in its place; nothing fills it
    bool bCountryOrigin = false;
    bool bNonStandardPack = false;
    bool bCatchWeight = false;
    QString sDescription;

    bool operator==(const ProductConfig&) const = default;
};

ProductConfig Get_Product_Config(const QString& client, const QString& item);

// Whether the item's serial-number mode matches `mode`: "T" exactly "T"; "R" anything
// but "N" (so also no row or a failed call); any other mode false.
bool Serial_Flag_Check(const QString& client, const QString& item, const QString& mode);

// Whether every serial number of the works order is recorded. A failure goes to the
// error log (with its question) and answers false.
bool Check_Serial_WO(const QString& client, const QString& worksOrder);

// Whether the item exists and is not INACTIVE; otherwise says "Item Code invalid /
// inactive." and answers false. Passing: no result set gives false without the message.
bool Item_Active(const QString& client, const QString& item, bool* ok = nullptr);

// Whether the server finds a product of the client matching the typed item.
bool Matching_Product_Exists(const QString& client, const QString& item);

// One named field of the product ("default_grade", "status", "image_filename" ...).
QString Get_Product_Field(const QString& client, const QString& item, const QString& fieldName);

QString Get_Product_Description(const QString& client, const QString& item);

// How many items the client has; 0 for an empty client (no call). Passing.
int Get_Client_Item_Count(const QString& client, bool* ok = nullptr);
