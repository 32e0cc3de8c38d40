/*
 * Answers the program's dialogs from queues that a test fills beforehand, and records what was
 * asked. Each dialog takes the front entry of its queue; an empty queue gives a default button, a
 * cancelled dialog or, for a print target, the base class's choice. Modal windows are really
 * shown, passed to the next handler and hidden again, all within the call.
 */
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace testsupport {

using namespace platform;

QStringList ScriptedUi::prompts() const
{
    QStringList out;
    for (const RecordedMessage& m : messages_)
        out << m.prompt;
    return out;
}

void ScriptedUi::clear()
{
    answers_.clear();
    inputs_.clear();
    fileNames_.clear();
    printers_.clear();
    printFiles_.clear();
    fonts_.clear();
    colors_.clear();
    colorStarts_.clear();
    modals_.clear();
    watcher_ = nullptr;
    messages_.clear();
    modalWindows_.clear();
    exitCode_.reset();
    started_.clear();
    urls_.clear();
}

int ScriptedUi::msgBox(const QString& prompt, int style, const QString& title)
{
    int answer = 0;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    } else {
        // The default button of the box's button set.
        static const int firsts[6][3] = {{vbOK, vbOK, vbOK},
                                         {vbOK, vbCancel, vbCancel},
                                         {vbAbort, vbRetry, vbIgnore},
                                         {vbYes, vbNo, vbCancel},
                                         {vbYes, vbNo, vbNo},
                                         {vbRetry, vbCancel, vbCancel}};
        // The low three bits choose the button set and the bits 0x300 the default button. Yes/No
        // with the second button as default is 4 + 0x100, so set 4, index 1: vbNo. Sets of fewer
        // than three buttons repeat the last one, so an index too high still finds a button.
        const int set = std::clamp(style & 0x7, 0, 5);
        const int index = std::clamp((style & 0x300) >> 8, 0, 2);
        answer = firsts[set][index];
    }
    // Recorded before the watcher runs, so the watcher already finds this box in messages(). The
    // answer is chosen by then: one queued by the watcher goes to a later box.
    messages_.append({prompt, style, title, answer});
    if (watcher_)
        watcher_(prompt);
    return answer;
}

std::optional<QString> ScriptedUi::inputBox(const QString& prompt, const QString& title,
                                            const QString&)
{
    // Style -1 tells an input box from a message box in the shared list.
    messages_.append({prompt, -1, title, 0});
    if (inputs_.empty())
        return std::nullopt;
    auto value = inputs_.front();
    inputs_.pop_front();
    return value;
}

QString ScriptedUi::openFileName(const FileDialogRequest&)
{
    if (fileNames_.empty())
        return {};
    QString name = fileNames_.front();
    fileNames_.pop_front();
    return name;
}

QString ScriptedUi::saveFileName(const FileDialogRequest& request)
{
    // Open, save and folder dialogs draw on one queue, so names must be queued in the order the
    // dialogs appear.
    return openFileName(request);
}

QString ScriptedUi::folderName(const QString&, const QString&)
{
    return openFileName({});
}

std::optional<UiServices::PrintTarget> ScriptedUi::choosePrintTarget(const QString& currentPrinter)
{
    if (printFiles_.empty())
        return UiServices::choosePrintTarget(currentPrinter);
    const QString file = printFiles_.front();
    printFiles_.pop_front();
    return PrintTarget{QString(), file};
}

std::optional<QString> ScriptedUi::choosePrinter(const QString&)
{
    if (printers_.empty())
        return std::nullopt;
    auto value = printers_.front();
    printers_.pop_front();
    return value;
}

std::optional<QFont> ScriptedUi::chooseFont(const QFont&)
{
    if (fonts_.empty())
        return std::nullopt;
    auto value = fonts_.front();
    fonts_.pop_front();
    return value;
}

std::optional<QColor> ScriptedUi::chooseColor(const QColor& current)
{
    colorStarts_.append(current);
    if (colors_.empty())
        return std::nullopt;
    auto value = colors_.front();
    colors_.pop_front();
    return value;
}

int ScriptedUi::showModal(QWidget* window)
{
    if (!window)
        return 0;
    // Plain addresses, which may outlive their windows.
    modalWindows_.append(window);
    // The handler may delete the window; the guard then turns null and the steps after it are
    // skipped.
    QPointer<QWidget> guard(window);
    window->show();
    QApplication::processEvents();
    int answer = 0;
    if (!modals_.empty()) {
        // Taken off the queue before it runs, so a modal window opened by the handler gets the
        // next entry.
        auto handler = std::move(modals_.front());
        modals_.pop_front();
        answer = handler(window);
    }
    QApplication::processEvents();
    if (guard) {
        if (auto* dialog = qobject_cast<QDialog*>(guard.data())) {
            // A handler that returns 0 leaves the answer to the dialog: after accept() this is 1.
            if (answer == 0)
                answer = dialog->result();
        }
        guard->hide();
    }
    return answer;
}

void ScriptedUi::exitProgram(int code)
{
    // Control returns to the caller here, so code after an exit request still runs in a test.
    exitCode_ = code;
}

bool ScriptedUi::startProgram(const QString& program, const QStringList& arguments, bool)
{
    started_.append({program, arguments});
    return true;
}

bool ScriptedUi::openUrl(const QUrl& url)
{
    urls_.append(url);
    return true;
}

ScriptedUi& scriptedUi()
{
    static ScriptedUi instance;
    return instance;
}

} // namespace testsupport
