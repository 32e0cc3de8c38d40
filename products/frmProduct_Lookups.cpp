// The classification boxes of the product screen: none keeps a list of its own; its
// drop-down opens the look-up of its parameter group (or the client's billing groups),
// and the chosen code becomes the box's only item. With them, the label picture of the
// dangerous-goods class.

#include "products/frmProduct.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/LookupDrivers.h"
#include "framework/VbRuntime.h"
#include "platform/Paths.h"

#include <QPixmap>

using namespace controls;

namespace {

// Each box and the parameter group it looks up, written as the server keeps them.
constexpr std::pair<const char*, const char*> kParameterLookups[] = {
    {"cboStatus", "PRODUCT STATUS"},  {"cboGrade", "GRADE"},           {"cboProductClass", "PRODUCT CLASS"},
    {"cboProdGrp", "Product Group"},  {"cboIMOclass", "IMO CLASS"},     {"cboBrand", "BRAND"},
    {"cboCategory", "Category"},      {"cboSubCategory", "Sub Category"}, {"cboSubCategory1", "Category 1"},
    {"cboSubCategory2", "Category 2"}, {"cboSubCategory3", "Category 3"}, {"cboSubCategory4", "Category 4"},
    {"cboSubCategory5", "Category 5"}, {"cboABCclass", "ABC CLASS"},    {"cboABCvalue", "ABC VALUE"},
    {"cboHScode", "HS_CODE"},         {"cboHSCodeRegion", "HS_CODE_REGION"}, {"cboCurrency", "CURRENCY"},
    {"cboItemCountry", "COUNTRY"},    {"cboItemSize", "ITEM_SIZE"},     {"cboItemColor", "COLOR"},
    {"cboItemClass", "ITEM_CLASS"},   {"cboRefCurrency", "CURRENCY"},   {"cboPickGrade", "GRADE"},
};

} // namespace

QString frmProduct::lookupGroup(const QString& box)
{
    for (const auto& [name, group] : kParameterLookups)
        if (box == QLatin1String(name))
            return QString::fromLatin1(group);
    return QString();
}

void frmProduct::connectLookups()
{
    for (const auto& [name, group] : kParameterLookups) {
        ComboBox* box = combo(name);
        const QString code = QString::fromLatin1(group);
        connect(box, &ComboBox::DropDown, this, [this, box, code] {
            const bool imo = box->objectName() == u"cboIMOclass";
            if (imo)
                setPicture(findControl(this, QStringLiteral("imgIMOLabel")), QString());
            Parameter_Help(code, box);
            config::closeListAfterLookup(box);
            if (imo)
                Show_IMO_Label();
            else if (box->objectName() == u"cboProdGrp")
                ctl<CommandButton>(this, QStringLiteral("cmdPGSizeColorClass"))
                    ->setEnabled(!vb::Trim(box->Text()).isEmpty());
        });
    }
    ComboBox* billing = combo("cboBillingGrp");
    connect(billing, &ComboBox::DropDown, this, [this, billing] {
        Popup_Help_Ex(QStringLiteral("BILL GROUP"), billing, {client()});
        config::closeListAfterLookup(billing);
    });
}

// The picture of the class typed: <program folder>/RURidez/<class>.gif. The class stays
// one file name, so no typed text reaches another folder; a missing or unreadable file
// leaves the box empty without a message.
void frmProduct::Show_IMO_Label()
{
    QWidget* label = findControl(this, QStringLiteral("imgIMOLabel"));
    setPicture(label, QString());
    const QString imoClass = combo("cboIMOclass")->Text();
    if (vb::Trim(imoClass).isEmpty())
        return;
    const QString path = platform::safePathUnder(platform::joinPath(platform::programFolder(), QStringLiteral("RURidez")),
                                                 imoClass + QStringLiteral(".gif"));
    controls::setTag(label, path);
    setPicture(label, path);
}

void frmProduct::setPicture(QWidget* image, const QString& path)
{
    auto* picture = qobject_cast<Image*>(image);
    if (!picture)
        return;
    QPixmap pixmap;
    if (!path.isEmpty() && platform::fileExists(path))
        pixmap.load(path);
    picture->setPicture(pixmap);
}
