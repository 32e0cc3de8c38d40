#include "platform/UiServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

class QtUiServices final : public UiServices {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title);
        // The program ends lines with a bare carriage return, as its message boxes did.
        QString text = prompt;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        box.setText(text);
        switch (style & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        struct Choice { QMessageBox::StandardButton button; int answer; };
        std::vector<Choice> choices;
        switch (style & 0x7) {
        case vbOKCancel: choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore:
            choices = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo: choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: choices = {{QMessageBox::Ok, vbOK}}; break;
        }
        for (const Choice& c : choices)
            box.addButton(c.button);
        const size_t defaultIndex = std::min<size_t>((style & 0x300) >> 8, choices.size() - 1);
        box.setDefaultButton(choices[defaultIndex].button);
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        for (const Choice& c : choices)
            if (c.button == clicked)
                return c.answer;
        // Closed by the title bar: the cancelling answer where there is one.
        for (const Choice& c : choices)
            if (c.answer == vbCancel || c.answer == vbNo)
                return c.answer;
        return choices.front().answer;
    }

    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                     const QString& defaultText) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                                   QLineEdit::Normal, defaultText, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

    QString openFileName(const FileDialogRequest& r) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title,
                                            startPath(r), r.filter);
    }

    QString saveFileName(const FileDialogRequest& r) override
    {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), r.title,
                                            startPath(r), r.filter);
    }

    QString folderName(const QString& title, const QString& startFolder) override
    {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder);
    }

    std::optional<QString> choosePrinter(const QString& currentPrinter) override
    {
        QPrinter printer;
        if (!currentPrinter.isEmpty())
            printer.setPrinterName(currentPrinter);
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return printer.printerName();
    }

    std::optional<QFont> chooseFont(const QFont& current) override
    {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, current, QApplication::activeWindow());
        if (!ok)
            return std::nullopt;
        return font;
    }

    std::optional<QColor> chooseColor(const QColor& current) override
    {
        const QColor colour = QColorDialog::getColor(current, QApplication::activeWindow());
        if (!colour.isValid())
            return std::nullopt;
        return colour;
    }

    int showModal(QWidget* window) override
    {
        if (!window)
            return 0;
        if (auto* dialog = qobject_cast<QDialog*>(window))
            return dialog->exec();
        // A plain window shown modally: wait in a local loop until it is hidden.
        QPointer<QWidget> guard(window);
        const Qt::WindowModality before = window->windowModality();
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        QEventLoop loop;
        while (guard && guard->isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        if (guard)
            guard->setWindowModality(before);
        return 0;
    }

    void exitProgram(int code) override
    {
        std::fflush(nullptr);
        // The original ends at once, from wherever it is; nothing after the call runs.
        std::_Exit(code);
    }

    bool startProgram(const QString& program, const QStringList& arguments, bool wait) override
    {
        if (wait) {
            QProcess process;
            process.start(program, arguments);
            if (!process.waitForStarted())
                return false;
            process.waitForFinished(-1);
            return true;
        }
        return QProcess::startDetached(program, arguments);
    }

    bool openUrl(const QUrl& url) override
    {
        return QDesktopServices::openUrl(url);
    }

private:
    static QString startPath(const FileDialogRequest& r)
    {
        if (r.fileName.isEmpty())
            return r.folder;
        return r.folder.isEmpty() ? r.fileName : r.folder + QLatin1Char('/') + r.fileName;
    }
};

UiServices* g_installed = nullptr;
} // namespace

UiServices& qtUi()
{
    static QtUiServices services;
    return services;
}

UiServices& ui()
{
    return g_installed ? *g_installed : qtUi();
}

void setUi(UiServices* services)
{
    g_installed = services;
}

} // namespace platform
