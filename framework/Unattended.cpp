/*
 * Replaces the installed UI services while an Unattended object lives, so that message boxes,
 * input boxes and dialogs get an answer at once instead of waiting for a person. The constructor
 * installs a Services object and remembers the one it found; the destructor puts that one back, so
 * nested scopes must end in the reverse order of their start. Prompts pass through tell, which
 * stores, logs and forwards them, while program starts, URLs and the exit go on to the remembered
 * services.
 */
#include "framework/Unattended.h"

#include "framework/Messages.h"
#include "platform/UiServices.h"

#include <QStringList>

namespace framework {

namespace {
// Counts live scopes instead of holding a flag, so that the end of an inner scope leaves running()
// true while an outer one lives.
int g_running = 0;
} // namespace

// The UI services of the run: boxes are told, never shown; everything else is the
// services that were installed before.
struct Unattended::Services final : platform::UiServices {
    QString duty;
    std::function<void(const QString&)> statusLine;
    platform::UiServices* before = nullptr;
    QStringList told;

    void tell(const QString& text)
    {
        QString line = text;
        // Folds the prompt into a single line for the log and the status line: "No printer", a
        // line break and "Try again" become "No printer Try again".
        line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
        line = line.simplified();
        told << line;
        Log_Unattended(duty, line);
        if (statusLine)
            statusLine(line);
    }

    int msgBox(const QString& prompt, int style, const QString&) override
    {
        tell(prompt);
        // The button the box would have offered first as its default.
        static const int answers[][3] = {
            {platform::vbOK, platform::vbOK, platform::vbOK},
            {platform::vbOK, platform::vbCancel, platform::vbCancel},
            {platform::vbAbort, platform::vbRetry, platform::vbIgnore},
            {platform::vbYes, platform::vbNo, platform::vbCancel},
            {platform::vbYes, platform::vbNo, platform::vbNo},
            {platform::vbRetry, platform::vbCancel, platform::vbCancel},
        };
        // The low three bits choose the button set and bits 8 and 9 the default button: a Yes/No
        // box with its second button as default (style 0x104) gives row 4, column 1, so vbNo. Both
        // indexes are clamped to the table.
        const int buttons = std::min(style & 0x7, 5);
        const int choice = std::min((style & 0x300) >> 8, 2);
        return answers[buttons][choice];
    }
    std::optional<QString> inputBox(const QString& prompt, const QString&, const QString&) override
    {
        tell(prompt);
        return std::nullopt;
    }
    QString openFileName(const platform::FileDialogRequest&) override { return QString(); }
    QString saveFileName(const platform::FileDialogRequest&) override { return QString(); }
    QString folderName(const QString&, const QString&) override { return QString(); }
    std::optional<QString> choosePrinter(const QString&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }
    int showModal(QWidget*) override
    {
        tell(QStringLiteral("A dialog was not shown: nobody attends this run."));
        return 0;
    }
    void exitProgram(int code) override { before->exitProgram(code); }
    bool startProgram(const QString& program, const QStringList& arguments, bool wait) override
    {
        return before->startProgram(program, arguments, wait);
    }
    bool openUrl(const QUrl& url) override { return before->openUrl(url); }
};

Unattended::Unattended(const QString& duty, std::function<void(const QString&)> statusLine)
    : services_(std::make_unique<Services>())
{
    services_->duty = duty;
    services_->statusLine = std::move(statusLine);
    services_->before = &platform::ui();
    platform::setUi(services_.get());
    ++g_running;
}

Unattended::~Unattended()
{
    --g_running;
    platform::setUi(services_->before == &platform::qtUi() ? nullptr : services_->before);
}

QStringList Unattended::messages() const
{
    return services_->told;
}

bool Unattended::running()
{
    return g_running > 0;
}

} // namespace framework
