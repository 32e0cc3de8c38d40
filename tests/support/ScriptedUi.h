#pragma once
// The tests' UI services: every message box is recorded and answered from a queue,
// every modal window is handed to the test to fill and close, and nothing blocks.

#include "platform/UiServices.h"

#include <QFont>
#include <QList>
#include <deque>
#include <functional>
#include <optional>

class QWidget;

namespace testsupport {

struct RecordedMessage {
    QString prompt;
    int style = 0;
    QString title;
    int answer = 0;
};

class ScriptedUi final : public platform::UiServices {
public:
    // Next answers, in order. A message box without a queued answer takes its default
    // button; an input box without one is cancelled.
    void queueAnswer(int msgBoxResult) { answers_.push_back(msgBoxResult); }
    void queueInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    void queueFileName(const QString& name) { fileNames_.push_back(name); }
    void queuePrinter(std::optional<QString> name) { printers_.push_back(std::move(name)); }
    // The next print dialog of a print-out prints into this file ("Print to File").
    void queuePrintFile(const QString& file) { printFiles_.push_back(file); }
    // The font dialog's next answer (nullopt: cancelled); without one it is cancelled.
    void queueFont(std::optional<QFont> font) { fonts_.push_back(std::move(font)); }
    // The colour dialog's next answer (nullopt: cancelled); without one it is cancelled.
    void queueColor(std::optional<QColor> color) { colors_.push_back(std::move(color)); }
    // The colours the colour dialog started from, in order.
    const QList<QColor>& colourDialogStarts() const { return colorStarts_; }
    // The next modal window goes to `handler`, which fills it and closes or accepts
    // it; its answer is what showModal returns. Without a handler the window is shown,
    // pending events run, and it is closed with no answer (0).
    void queueModal(std::function<int(QWidget*)> handler) { modals_.push_back(std::move(handler)); }
    // Runs with each message box while it stands, for what the screen shows behind it.
    void watchMessages(std::function<void(const QString& prompt)> watcher) { watcher_ = std::move(watcher); }

    const QList<RecordedMessage>& messages() const { return messages_; }
    QStringList prompts() const;
    const QList<QWidget*>& modalWindows() const { return modalWindows_; }
    std::optional<int> exitCode() const { return exitCode_; }
    struct StartedProgram { QString program; QStringList arguments; };
    const QList<StartedProgram>& startedPrograms() const { return started_; }
    QList<QUrl> openedUrls() const { return urls_; }
    void clear();

    int msgBox(const QString& prompt, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString openFileName(const platform::FileDialogRequest& request) override;
    QString saveFileName(const platform::FileDialogRequest& request) override;
    QString folderName(const QString& title, const QString& startFolder) override;
    std::optional<QString> choosePrinter(const QString& currentPrinter) override;
    std::optional<PrintTarget> choosePrintTarget(const QString& currentPrinter) override;
    std::optional<QFont> chooseFont(const QFont& current) override;
    std::optional<QColor> chooseColor(const QColor& current) override;
    int showModal(QWidget* window) override;
    void exitProgram(int code) override;
    bool startProgram(const QString& program, const QStringList& arguments, bool wait) override;
    bool openUrl(const QUrl& url) override;

private:
    std::deque<int> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<QString> fileNames_;
    std::deque<std::optional<QString>> printers_;
    std::deque<QString> printFiles_;
    std::deque<std::optional<QFont>> fonts_;
    std::deque<std::optional<QColor>> colors_;
    QList<QColor> colorStarts_;
    std::deque<std::function<int(QWidget*)>> modals_;
    std::function<void(const QString&)> watcher_;
    QList<RecordedMessage> messages_;
    QList<QWidget*> modalWindows_;
    std::optional<int> exitCode_;
    QList<StartedProgram> started_;
    QList<QUrl> urls_;
};

// The instance installed for the whole test program; cleared before every test.
ScriptedUi& scriptedUi();

} // namespace testsupport
