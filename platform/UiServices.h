#pragma once
// Every place where the program would wait on a person, or leave the process, goes
// through UiServices: message boxes, questions, input boxes, file/printer/font/colour
// dialogs, modal dialogs, program exit and programs started. The product installs the
// Qt implementation; tests install a scripted one so that nothing ever blocks.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

// Message box styles and answers, with the values of the Basic run-time library,
// because the calling code combines and compares them as numbers.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct FileDialogRequest {
    QString title;
    QString folder;     // start folder
    QString fileName;   // proposed name
    QString filter;     // Qt filter text, e.g. "Text files (*.txt);;All files (*)"
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // A message box: `style` is a sum of MsgBoxStyle values; answers a MsgBoxResult.
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
    // An input box; nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    // File and folder choice; an empty text when cancelled.
    virtual QString openFileName(const FileDialogRequest& request) = 0;
    virtual QString saveFileName(const FileDialogRequest& request) = 0;
    virtual QString folderName(const QString& title, const QString& startFolder) = 0;
    // Printer, font and colour choice; nullopt when cancelled.
    virtual std::optional<QString> choosePrinter(const QString& currentPrinter) = 0;
    // The print dialog of a print-out: the printer, or the file the user chose to print
    // into (then `file` is set and `printer` empty); nullopt when cancelled.
    struct PrintTarget {
        QString printer;
        QString file;
    };
    virtual std::optional<PrintTarget> choosePrintTarget(const QString& currentPrinter)
    {
        const std::optional<QString> printer = choosePrinter(currentPrinter);
        if (!printer)
            return std::nullopt;
        return PrintTarget{*printer, QString()};
    }
    virtual std::optional<QFont> chooseFont(const QFont& current) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& current) = 0;

    // Shows a window modally and returns when it is hidden or closed. For a QDialog the
    // answer is its result code; for any other window 0. The window is not deleted.
    virtual int showModal(QWidget* window) = 0;

    // Ends the program. The product does not return; the tests' version records the
    // code and returns, so every caller returns straight after calling it.
    virtual void exitProgram(int code) = 0;

    // Starts a program with an argument list (never through a shell); false when it
    // could not be started. With `wait` it returns after the program ends.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              bool wait = false) = 0;
    // Opens a document or a web address with the desktop's own program.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The installed services (the Qt implementation unless a test installed its own).
UiServices& ui();
// Installs `services` (not owned); nullptr restores the Qt implementation.
void setUi(UiServices* services);

// The Qt implementation, for code that wants to wrap it.
UiServices& qtUi();

// Runs around every modal window the Qt implementation shows: the guard runs before the
// window shows, and what it answers runs once the window has gone. The framework keeps
// the window that opened it in front that way (framework/Activation.h).
using ModalGuard = std::function<std::function<void()>()>;
void setModalGuard(ModalGuard guard);

} // namespace platform
