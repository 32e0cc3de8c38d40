// The classification boxes of the product screen: none keeps a list of its own; its
// drop-down opens the look-up of its parameter group (or the client's billing groups),
// and the chosen code becomes the box's only item. With them, the label picture of the
// dangerous-goods class, the nesting factor with its calculator, the product picture's
// file, the attachments and the stock query.

#include "products/frmProduct.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/DialogDrivers.h"
#include "framework/Files.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/TabStrips.h"
#include "framework/Translation.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "platform/UiServices.h"
#include "products/frmNestingCalculator.h"
#include "products/frmProductSizeColorClass.h"
#include "framework/VbRuntime.h"
#include "platform/Paths.h"

#include <QPixmap>
#include <QPointer>

using namespace controls;

namespace {

// Each box and the parameter group it looks up, written as the server keeps them.
constexpr std::pair<const char*, const char*> kParameterLookups[] = {
    {"cboStatus", "PRODUCT STATUS"},  {"cboGrade", "GRADE"},           {"cboProductClass", "PRODUCT CLASS"},
    {"cboProdGrp", "Product Group"},  {"cboIMOclass", "IMO CLASS"},     {"cboBrand", "BRAND"},
    {"cboCategory", "Category"},      {"cboSubCategory", "Sub Category"}, {"cboSubCategory1", "Category 1"},
    {"cboSubCategory2", "Category 2"}, {"cboSubCategory3", "Category 3"}, {"cboSubCategory4", "Category 4"},
    {"cboSubCategory5", "Category 5"}, {"cboABCclass", "ABC CLASS"},    {"cboABCvalue", "ABC VALUE"},
    {"cboHScode", "HS_CODE"},         {"cboHSCodeRegion", "HS_CODE_REGION"}, {"cboPreserveID", "PRESERVEID"},
    {"cboCurrency", "CURRENCY"},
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

// The nesting factor is above 0 and at most 1; anything else becomes 1.
void frmProduct::txtNestingFactor_LostFocus()
{
    QString text = textOf("txtNestingFactor");
    const double factor = To_Double(text);
    setTextOf("txtNestingFactor", vb::CStr(factor));
    if (factor > 0 && factor <= 1)
        return;
    Show_Message(QStringLiteral("Valid VALUE > 0 to 1"), QString(), platform::vbInformation);
    setTextOf("txtNestingFactor", QStringLiteral("1"));
}

void frmProduct::cmdNestingCalculator_Click()
{
    if (vb::Trim(item()).isEmpty())
        return;
    QPointer<frmNestingCalculator> calculator = new frmNestingCalculator;
    calculator->frmCaller = this;
    calculator->ShowModal();
    if (calculator)
        calculator->Unload();
    // The factor written is checked as one typed, so that no save takes it unchecked.
    txtNestingFactor_LostFocus();
}

// The size, colour and class values the product's group allows.
void frmProduct::cmdPGSizeColorClass_Click()
{
    if (vb::Trim(textOf("cboProdGrp")).isEmpty())
        return;
    QPointer<frmProductSizeColorClass> values = new frmProductSizeColorClass;
    values->Load();
    controls::setText(findControl(values, QStringLiteral("txtClient")), client());
    controls::setText(findControl(values, QStringLiteral("txtProdGrp")), textOf("cboProdGrp"));
    controls::setText(findControl(values, QStringLiteral("cboSubCategory")), textOf("cboSubCategory"));
    values->ShowModal();
    if (values)
        values->Unload();
}

// The picture file: its name is kept relative to the image folder when it lies in it.
void frmProduct::cboImageFile_DropDown()
{
    ComboBox* imageFile = combo("cboImageFile");
    platform::FileDialogRequest request;
    request.title = Translate(QStringLiteral("Image Filename"));
    request.folder = g_oLogin->ImagePath();
    request.filter = QStringLiteral("Pictures (*.jpg *.jpeg *.gif *.bmp *.png);;All files (*)");
    QString chosen = platform::ui().openFileName(request);
    config::closeListAfterLookup(imageFile);
    if (chosen.isEmpty())
        return;
    const QString folder = g_oLogin->ImagePath();
    const QString stored = Strip_Path_Prefix(chosen, folder);
    imageFile->setText(stored);
    QString display = folder;
    if (!display.endsWith(u'\\'))
        display += u'\\';
    display += stored.startsWith(u'\\') ? stored.mid(1) : stored;
    setPicture(findControl(this, QStringLiteral("imgPhoto")), platform::findExisting(display));
}

void frmProduct::cmdFileAttachment_Click()
{
    if (vb::Trim(item()).isEmpty())
        return;
    Show_File_Attachment(QStringLiteral("PRODUCT"), client(), item());
}

// The product's stock by attribute; in size-colour mode for a product tracked by size.
void frmProduct::cmdStock_Click()
{
    if (check("chkSize")->Value() == 1)
        Query_Product_Stock_In_Mode(QStringLiteral("SIZE-COLOR"));
    else
        Query_Product_Stock();
}

void frmProduct::Query_Product_Stock()
{
    queryProductStock(QString(), false);
}

void frmProduct::Query_Product_Stock_In_Mode(const QString& mode)
{
    queryProductStock(mode, true);
}

// The stock pop-up for the shown product: with a mode, its Select button on and the
// pick-face warehouse as the filter (also when empty).
void frmProduct::queryProductStock(const QString& mode, bool inMode)
{
    if (vb::Trim(client()).isEmpty() || vb::Trim(item()).isEmpty()) {
        platform::ui().msgBox(vb::Trim(client()).isEmpty() ? QStringLiteral("Please specify Client.")
                                                           : QStringLiteral("Please specify Product."),
                              platform::vbCritical, g_sAppTitle);
        return;
    }
    QStringList request(framework::kQueryStockInputCount);
    request[0] = client();
    request[1] = item();
    request[2] = QStringLiteral("frmProduct");
    request[3] = inMode ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (inMode) {
        request[4] = mode;
        request[5] = combo("cboWarehouse")->Text();
    }
    QStringList result(framework::kQueryStockResultCount);
    Query_Stock_Popup(request, result);
    selectTabByKey(m_sTabKey);
}
