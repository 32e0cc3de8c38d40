#pragma once
// The drivers of the shared dialogs: each opens a dialog of another subsystem on behalf
// of any screen. It creates a new instance through the form registry, fills the
// dialog's input controls by name, shows it modally, reads the answer from the
// still-loaded instance and unloads it. The message window is the exception: one shared
// instance that closes itself.
//
// A dialog whose subsystem is not part of the program (not registered) is not opened;
// the driver says so in a message box and answers as if the dialog had been cancelled.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace framework {

// The form names the drivers create.
inline constexpr const char* kMessageFormName = "frmMessage";
inline constexpr const char* kPopupDateFormName = "frmPopupDate2";
inline constexpr const char* kVAServiceFormName = "frmVAService";
inline constexpr const char* kQueryPOFormName = "frmQueryPO";
inline constexpr const char* kPostItFormName = "frmPostIt";
inline constexpr const char* kQueryStockFormName = "frmQueryStock";
inline constexpr const char* kFileAttachmentFormName = "frmFileAttachment";
inline constexpr const char* kQueryDeliveryFormName = "frmQueryDelivery";

// Sizes of the lists the callers of Query_PO_Popup and Query_Stock_Popup build.
inline constexpr int kQueryPOInputCount = 4;
inline constexpr int kQueryPOResultCount = 11;    // 0 to 9 the line, 10 the answer word
inline constexpr int kQueryStockInputCount = 22;
inline constexpr int kQueryStockResultCount = 21; // 0 to 17 the row, 20 the answer word

// What the date pop-up offers its driver. The dialog derives from its dialog base and
// from this class; the driver sets the two inputs before the dialog loads, shows it and
// reads ReturnStatus and the text box `txtSelected` afterwards.
class PopupDateWindow {
public:
    virtual ~PopupDateWindow() = default;

    // In: kept for the opener; the dialog does not use it.
    QString FieldCode;
    // In: the opener's date field (a text box or a combo box); the dialog starts from the
    // date its text holds, or today.
    QPointer<QWidget> FieldTextBox;
    // Out: "" as loaded, "SELECT" after Select or a click on a day, "CANCEL" after Cancel.
    QString ReturnStatus;
};

} // namespace framework

// Opens the date pop-up for `target` and writes the chosen date into it: a combo box
// shows it as its only item, any other control takes it as its default value. Cancel,
// or closing the pop-up, leaves the field as it was. `position` (twips, in the calling
// screen's coordinates): element 0 the left edge, element 1 the height at which the
// pop-up is wanted; it opens below that point, or above it when it would not fit above
// the bottom of the menu pane. Fewer than two elements leave the pop-up where it opens.
// `initialDate` is kept as the dialog's FieldCode (today when blank).
void Popup_Date(const QString& initialDate, QWidget* target, const QList<double>& position = {});

// The ad-hoc value-added-service entry for client (0), works order (1), reference (2),
// task kind letter (3, the reference's Tag) and stock owner (4, the client's Tag);
// further elements are not used. The dialog records the services itself and, when the
// works order's services were recorded or confirmed, leaves its Tag "DONE": the answer
// is true then, false when it was closed without (or is not available).
bool Show_VA_Service(const QStringList& values);

// The purchase-order line pick list for client (input 0), purchase order (1) and the
// receipt number (3). Result 10 receives the dialog's answer word; on "SELECTED" with a
// line chosen, results 0 to 9 receive columns 1 to 10 of that line. Short lists are
// lengthened to the sizes above.
void Query_PO_Popup(const QStringList& input, QStringList& result);

// The notes dialog for one document. False, and no dialog, when the document number is
// blank; otherwise true once the dialog has closed. With `mandatory` the dialog insists
// on a reason code and a remark.
bool Show_PostIt(const QString& client, const QString& recordKind, const QString& recordNumber,
                 bool mandatory);

// The stock-attribute picker (the input elements and what returns in which result
// element are listed in DialogDrivers.cpp). Result 20 receives the answer word
// ("SELECTED", "GENERATE", "CANCELLED"); the row's cells only on "SELECTED".
void Query_Stock_Popup(const QStringList& input, QStringList& result);

// The file-attachment dialog of one document. A blank document identifier says "Please
// specify company / client and document ID." and opens nothing.
void Show_File_Attachment(const QString& documentType, const QString& client,
                          const QString& documentId);

// The delivery-order information of one sales order, as a new modal instance: `mode`
// "MANAGE" lets the user amend the delivery data, any other only shows it; a blank
// `customer` is left unset. Nothing comes back. `function` names the opener's button in
// the message of a program without the dialog.
void Show_Delivery_Data(const QString& mode, const QString& client, const QString& customer,
                        const QString& salesOrder, const QString& function);

// Shows `text` in the self-closing message window (OK, or 3 seconds) and returns when
// it has closed. The three further arguments are accepted for the callers and ignored.
void Show_Message_Window(const QString& text, const QVariant& unused1 = QVariant(),
                         const QVariant& unused2 = QVariant(), const QVariant& unused3 = QVariant());

namespace framework {

// A new instance of a dialog of another subsystem, by form name, for an opener that
// fills and shows it itself; nullptr, after the message that the dialog is not
// available (naming `function` as the user knows it: the button's caption; the shared
// dialogs have their own names), when the program lacks it.
QWidget* newDialog(const QString& formName, const QString& function = QString());

// The same message window as a notice beside the work: shown and left to close itself
// (OK, or 3 seconds) while the caller goes on. The start-up's "Connecting to" uses it, so
// that the connection is made while the notice stands. Answers the window (nullptr when
// the program has none); it may be deleted any time after.
QWidget* showNotice(const QString& text);

// Where Popup_Date places a pop-up of height `popupHeight` wanted at height `y` when the
// menu pane is `paneHeight` high (all twips): below (y + h / 1.5) when it fits above the
// pane's bottom less 1200 twips, otherwise above (y − h / 1.5); rounded half to even.
long popupDateTop(double y, double popupHeight, double paneHeight);

} // namespace framework
