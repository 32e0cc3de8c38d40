#include "platform/UiServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSpacerItem>
#include <QWindow>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

ModalGuard& modalGuard()
{
    static ModalGuard guard;
    return guard;
}

// The guard's two halves around one modal window.
class ModalScope {
public:
    ModalScope()
    {
        if (modalGuard())
            after_ = modalGuard()();
    }
    ~ModalScope()
    {
        if (after_)
            after_();
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    std::function<void()> after_;
};

// The dialogs below live on the stack of the call that asks. None is owned by the window
// that was active when it opened: that window may be a notice or a screen that closes
// itself, deleting its children, while the dialog waits for the user (a dialog owned by
// it would then be deleted twice). The dialog only stands over that window.
void standOverActiveWindow(QWidget* dialog)
{
    QWidget* active = QApplication::activeWindow();
    if (!active || active == dialog)
        return;
    dialog->winId();
    QWindow* own = dialog->windowHandle();
    QWindow* over = active->window()->windowHandle();
    if (own && over)
        own->setTransientParent(over);
}

class QtUiServices final : public UiServices {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        ModalScope scope;
        QMessageBox box;
        standOverActiveWindow(&box);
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
        // The window manager cuts a title wider than its box ("Warehouse M...ment System"
        // over a short message): the box is made wide enough for it, beside the title
        // bar's own icon and buttons. Added last: the text, icon and buttons lay the box
        // out anew.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
            QFont titleFont = box.font();
            titleFont.setBold(true);
            const int wide = QFontMetrics(titleFont).horizontalAdvance(title) + 150;
            grid->addItem(new QSpacerItem(wide, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                          grid->columnCount());
        }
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
        ModalScope scope;
        QInputDialog dialog;
        standOverActiveWindow(&dialog);
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        dialog.setTextValue(defaultText);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }

    QString openFileName(const FileDialogRequest& r) override
    {
        return fileDialog(r.title, startPath(r), r.filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    }

    QString saveFileName(const FileDialogRequest& r) override
    {
        return fileDialog(r.title, startPath(r), r.filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    }

    QString folderName(const QString& title, const QString& startFolder) override
    {
        return fileDialog(title, startFolder, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory);
    }

    // The print dialog on `printer`, starting at `currentPrinter`; false when cancelled.
    bool runPrintDialog(QPrinter& printer, const QString& currentPrinter)
    {
        if (!currentPrinter.isEmpty())
            printer.setPrinterName(currentPrinter);
        ModalScope scope;
        QPrintDialog dialog(&printer);
        standOverActiveWindow(&dialog);
        return dialog.exec() == QDialog::Accepted;
    }

    std::optional<QString> choosePrinter(const QString& currentPrinter) override
    {
        QPrinter printer;
        if (!runPrintDialog(printer, currentPrinter))
            return std::nullopt;
        return printer.printerName();
    }

    std::optional<PrintTarget> choosePrintTarget(const QString& currentPrinter) override
    {
        QPrinter printer;
        if (!runPrintDialog(printer, currentPrinter))
            return std::nullopt;
        // "Print to File": the file the user named, not a printer.
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            return PrintTarget{QString(), printer.outputFileName()};
        return PrintTarget{printer.printerName(), QString()};
    }

    std::optional<QFont> chooseFont(const QFont& current) override
    {
        ModalScope scope;
        QFontDialog dialog(current);
        standOverActiveWindow(&dialog);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedFont();
    }

    std::optional<QColor> chooseColor(const QColor& current) override
    {
        ModalScope scope;
        QColorDialog dialog(current);
        standOverActiveWindow(&dialog);
        if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
            return std::nullopt;
        return dialog.selectedColor();
    }

    int showModal(QWidget* window) override
    {
        if (!window)
            return 0;
        ModalScope scope;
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
        // The program ends at once, from wherever it is, as an End statement does: nothing
        // after the call runs.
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
    static QString fileDialog(const QString& title, const QString& start, const QString& filter,
                              QFileDialog::AcceptMode accept, QFileDialog::FileMode mode)
    {
        ModalScope scope;
        QFileDialog dialog(nullptr, title, start, filter);
        standOverActiveWindow(&dialog);
        dialog.setAcceptMode(accept);
        dialog.setFileMode(mode);
        if (mode == QFileDialog::Directory)
            dialog.setOption(QFileDialog::ShowDirsOnly);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }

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

void setModalGuard(ModalGuard guard)
{
    modalGuard() = std::move(guard);
}

} // namespace platform
