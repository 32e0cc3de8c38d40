#include "framework/DialogDrivers.h"

#include "controls/ComboBox.h"
#include "controls/Control.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/Screen.h"
#include "framework/ScreenLife.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QPointer>
#include <QWidget>

namespace {

using framework::Form;

// The shared dialogs as the user knows them.
QString sharedDialogName(const QString& formName)
{
    static const std::pair<const char*, const char*> names[] = {
        {framework::kPopupDateFormName, "The date pop-up"},
        {framework::kVAServiceFormName, "VA Services"},
        {framework::kQueryPOFormName, "The purchase-order query"},
        {framework::kPostItFormName, "Post It"},
        {framework::kQueryStockFormName, "The stock query"},
        {framework::kFileAttachmentFormName, "File Attachment"},
    };
    for (const auto& [form, name] : names)
        if (formName == QLatin1String(form))
            return QString::fromLatin1(name);
    return QStringLiteral("This function");
}

QWidget* newDialog(const char* formName)
{
    return framework::newDialog(QString::fromLatin1(formName));
}

void showModal(QWidget* form)
{
    if (auto* dialog = qobject_cast<framework::Dialog*>(form)) {
        dialog->ShowModal();
        return;
    }
    if (Form* f = framework::asForm(form))
        f->Load();
    platform::ui().showModal(form);
}

// Unloads a dialog the driver has read and lets it go; a dialog that refuses to unload
// is released all the same, since nobody holds it any more.
void release(QWidget* form)
{
    if (!form)
        return;
    QPointer<QWidget> guard(form);
    if (Form* f = framework::asForm(form)) {
        f->Unload();
        if (guard && !f->Unloaded())
            form->deleteLater();
        return;
    }
    form->deleteLater();
}

QWidget* control(const QWidget* form, const char* name)
{
    return controls::findControl(form, QString::fromLatin1(name));
}

void setControlText(const QWidget* form, const char* name, const QString& text)
{
    controls::setText(control(form, name), text);
}

void setControlTag(const QWidget* form, const char* name, const QString& tag)
{
    controls::setTag(control(form, name), tag);
}

controls::FlexGrid* dialogGrid(const QWidget* form)
{
    return controls::ctl<controls::FlexGrid>(form, QStringLiteral("Grid"));
}

// A cell of the grid's current row, read as the callers read it: by linear index.
QString rowCell(const controls::FlexGrid& grid, int column)
{
    return grid.TextArray(grid.Row() * grid.Cols() + column);
}

void padTo(QStringList& list, int size)
{
    while (list.size() < size)
        list.append(QString());
}

double menuPaneHeight()
{
    QWidget* pane = menuPaneWidget();
    if (!pane)
        return 0;
    if (Form* f = framework::asForm(pane))
        return f->Height();
    return controls::pixelsToTwips(pane->height());
}

} // namespace

QWidget* framework::newDialog(const QString& formName, const QString& function)
{
    QWidget* form = forms::createForm(formName);
    if (!form)
        framework::dialogNotAvailable(function.trimmed().isEmpty() ? sharedDialogName(formName) : function);
    return form;
}

namespace framework {

long popupDateTop(double y, double popupHeight, double paneHeight)
{
    const double wanted = vb::Round(y);
    double top;
    if (float(paneHeight - 1200) < float(popupHeight + wanted))
        top = wanted - popupHeight / 1.5;
    else
        top = wanted + popupHeight / 1.5;
    return long(vb::Round(top));
}

} // namespace framework

void Popup_Date(const QString& initialDate, QWidget* target, const QList<double>& position)
{
    QWidget* form = newDialog(framework::kPopupDateFormName);
    if (!form)
        return;
    auto* popup = dynamic_cast<framework::PopupDateWindow*>(form);
    if (!popup) {
        delete form;
        framework::dialogNotAvailable(sharedDialogName(QString::fromLatin1(framework::kPopupDateFormName)));
        return;
    }
    // The field first: the dialog reads its date when it loads.
    QPointer<QWidget> field(target);
    popup->FieldTextBox = target;
    popup->FieldCode = vb::Trim(initialDate).isEmpty() ? vb::Format(platform::now(), g_sDateFormat)
                                                       : initialDate;

    Form* f = framework::asForm(form);
    if (f && position.size() > 1) {
        f->setLeft(double(float(position[0])));
        f->setTop(double(framework::popupDateTop(position[1], f->Height(), menuPaneHeight())));
    }

    QPointer<QWidget> guard(form);
    showModal(form);
    if (!guard)
        return;

    // Only a choice changes the field: Cancel, or a pop-up closed by its frame, leaves
    // the date the field held.
    if (popup->ReturnStatus == QLatin1String("SELECT") && field) {
        const QString chosen = controls::text(control(form, "txtSelected"));
        if (auto* combo = qobject_cast<controls::ComboBox*>(field.data()))
            Combo_Show_Value(combo, chosen);
        else
            controls::setDefaultValue(field.data(), chosen);
    }
    release(form);
}

bool Show_VA_Service(const QStringList& values)
{
    QWidget* form = newDialog(framework::kVAServiceFormName);
    if (!form)
        return false;
    setControlText(form, "txtClient", values.value(0));
    setControlTag(form, "txtClient", values.value(4));
    setControlText(form, "txtWorksOrder", values.value(1));
    setControlText(form, "txtReference", values.value(2));
    setControlTag(form, "txtReference", values.value(3));
    QPointer<QWidget> guard(form);
    showModal(form);
    bool recorded = false;
    if (guard) {
        const Form* f = framework::asForm(form);
        recorded = f && f->Tag() == QLatin1String("DONE");
        form->hide();
        release(form);
    }
    return recorded;
}

void Query_PO_Popup(const QStringList& input, QStringList& result)
{
    padTo(result, framework::kQueryPOResultCount);
    QWidget* form = newDialog(framework::kQueryPOFormName);
    if (!form)
        return;
    setControlText(form, "txtClient", input.value(0));
    setControlText(form, "txtPO", input.value(1));
    setControlTag(form, "txtPO", input.value(3));

    QPointer<QWidget> guard(form);
    showModal(form);
    if (!guard)
        return;

    if (const controls::FlexGrid* grid = dialogGrid(form)) {
        result[10] = controls::tag(grid);
        // The title row is no line: nothing is taken from it.
        if (result[10] == QLatin1String("SELECTED") && grid->Rows() > 1 && grid->Row() >= 1) {
            for (int i = 0; i <= 9; ++i)
                result[i] = rowCell(*grid, i + 1);
        }
    }
    form->hide();
    release(form);
}

bool Show_PostIt(const QString& client, const QString& recordKind, const QString& recordNumber,
                 bool mandatory)
{
    if (vb::Trim(recordNumber).isEmpty())
        return false;
    QWidget* form = newDialog(framework::kPostItFormName);
    if (!form)
        return false;
    setControlText(form, "txtClient", client);
    setControlTag(form, "txtOrderNo", recordKind);
    setControlText(form, "txtOrderNo", recordNumber);
    setControlTag(form, "txtRemark", mandatory ? QStringLiteral("Y") : QStringLiteral("N"));
    QPointer<QWidget> guard(form);
    showModal(form);
    if (guard)
        release(form);
    return true;
}

// Inputs, in the order they are written: 0 txtClient, 1 txtItem, 3 cmdSelect's Tag
// ("FALSE" disables Select), 4 txtQOH's Tag (the mode), 5 txtClient's Tag (the
// warehouse of the pallet and location queries), 6 txtCustomer, 7 txtSalesOrder, 8
// txtCustomLot's Tag, 20 txtCustomLot, 9 txtLotNo, 10 txtLotNo's Tag, 21 txtWarehouse.
//
// A chosen row: in mode "SIZE-COLOR" (a matrix of sizes) result 1 the clicked cell, 9
// the colour, 11 the class and 10 the size (the clicked column's title); in any other
// mode results 0 to 13 columns 0 to 13, 15 and 16 columns 14 and 15, and 17 column 17 —
// except that "LOCATION" and "PALLET" give column 17 (the row's place) as result 14 and
// the item shown as result 17.
void Query_Stock_Popup(const QStringList& input, QStringList& result)
{
    padTo(result, framework::kQueryStockResultCount);
    QWidget* form = newDialog(framework::kQueryStockFormName);
    if (!form)
        return;
    setControlText(form, "txtClient", input.value(0));
    setControlText(form, "txtItem", input.value(1));
    if (Form* picker = framework::asForm(form))
        picker->setTag(input.value(2));
    setControlTag(form, "cmdSelect", input.value(3));
    setControlTag(form, "txtQOH", input.value(4));
    setControlTag(form, "txtClient", input.value(5));
    setControlText(form, "txtCustomer", input.value(6));
    setControlText(form, "txtSalesOrder", input.value(7));
    setControlTag(form, "txtCustomLot", input.value(8));
    setControlText(form, "txtCustomLot", input.value(20));
    setControlText(form, "txtLotNo", input.value(9));
    setControlTag(form, "txtLotNo", input.value(10));
    setControlText(form, "txtWarehouse", input.value(21));

    QPointer<QWidget> guard(form);
    showModal(form);
    if (!guard)
        return;

    const controls::FlexGrid* grid = dialogGrid(form);
    if (grid)
        result[20] = controls::tag(grid);
    if (grid && result[20] == QLatin1String("SELECTED") && grid->Rows() > 1 && grid->Row() >= 1) {
        const QString mode = input.value(4);
        if (mode == QLatin1String("SIZE-COLOR")) {
            const int col = grid->Col();
            result[1] = rowCell(*grid, col);
            result[9] = rowCell(*grid, 1);
            result[11] = rowCell(*grid, 2);
            result[10] = grid->TextMatrix(0, col);
        } else {
            for (int i = 0; i <= 13; ++i)
                result[i] = rowCell(*grid, i);
            result[15] = rowCell(*grid, 14);
            result[16] = rowCell(*grid, 15);
            if (mode == QLatin1String("LOCATION") || mode == QLatin1String("PALLET")) {
                result[14] = rowCell(*grid, 17);
                result[17] = controls::text(control(form, "txtItem"));
            } else {
                result[17] = rowCell(*grid, 17);
            }
        }
    }
    release(form);
}

void Show_File_Attachment(const QString& documentType, const QString& client,
                          const QString& documentId)
{
    if (vb::Trim(documentId).isEmpty()) {
        Show_Message(QStringLiteral("Please specify company / client and document ID."), QString(),
                     platform::vbInformation);
        return;
    }
    QWidget* form = newDialog(framework::kFileAttachmentFormName);
    if (!form)
        return;
    setControlText(form, "txtDocType", documentType);
    setControlText(form, "txtClient", client);
    setControlText(form, "txtDocID", documentId);
    QPointer<QWidget> guard(form);
    showModal(form);
    // The dialog unloads itself when the user closes it; one that only hid is let go here.
    if (guard)
        release(form);
}

void Show_Delivery_Data(const QString& mode, const QString& client, const QString& customer,
                        const QString& salesOrder, const QString& function)
{
    QWidget* form = framework::newDialog(QString::fromLatin1(framework::kQueryDeliveryFormName), function);
    if (!form)
        return;
    setControlTag(form, "txtClient", mode);
    setControlText(form, "txtClient", client);
    if (!customer.isEmpty())
        setControlText(form, "txtCustomer", customer);
    setControlText(form, "txtSalesOrder", salesOrder);
    showModal(form);
    release(form);
}

namespace {

// The shared message window with `text` to show, fresh for each notice; nullptr when the
// program has none (the notice is a courtesy: a program without it goes on).
QWidget* messageWindow(const QString& text)
{
    g_sMessageText = text;
    const QString name = QString::fromLatin1(framework::kMessageFormName);
    if (!forms::isRegistered(name))
        return nullptr;
    QWidget* window = forms::defaultInstance(name);
    // The shared instance of a previous notice may have unloaded without being deleted
    // yet; the next notice needs a fresh one.
    if (Form* f = framework::asForm(window); f && f->Unloaded()) {
        delete window;
        window = forms::defaultInstance(name);
    }
    return window;
}

} // namespace

QWidget* framework::showNotice(const QString& text)
{
    QWidget* window = messageWindow(text);
    if (!window)
        return nullptr;
    if (auto* dialog = qobject_cast<framework::Dialog*>(window))
        dialog->Show();
    else
        window->show();
    return window;
}

void Show_Message_Window(const QString& text, const QVariant&, const QVariant&, const QVariant&)
{
    QWidget* window = messageWindow(text);
    if (!window)
        return;
    QPointer<QWidget> guard(window);
    showModal(window);
    // It closes itself; one that was only hidden (Escape) is unloaded here, so that no
    // state survives to the next notice.
    if (guard) {
        if (Form* f = framework::asForm(window); f && !f->Unloaded())
            f->Unload();
    }
}
