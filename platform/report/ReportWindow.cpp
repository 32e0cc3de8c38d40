#include "platform/report/ReportWindow.h"

#include "platform/UiServices.h"
#include "platform/report/Printers.h"

#include <QAction>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace platform::report {

namespace {
QHash<long, QPointer<QWidget>>& windows()
{
    static QHash<long, QPointer<QWidget>> map;
    return map;
}
long& lastHandle()
{
    static long handle = 0;
    return handle;
}
} // namespace

long registerReportWindow(QWidget* window)
{
    if (!window)
        return 0;
    // Forget handles whose windows are gone.
    for (auto it = windows().begin(); it != windows().end();) {
        if (it.value().isNull())
            it = windows().erase(it);
        else
            ++it;
    }
    long handle = ++lastHandle();
    if (handle <= 0)
        handle = lastHandle() = 1;
    windows().insert(handle, window);
    return handle;
}

bool isReportWindow(long handle)
{
    return handle != 0 && !windows().value(handle).isNull();
}

QWidget* reportWindow(long handle)
{
    return handle == 0 ? nullptr : windows().value(handle).data();
}

void destroyReportWindow(long handle)
{
    QPointer<QWidget> window = windows().take(handle);
    if (window) {
        window->hide();
        delete window.data();
    }
}

ReportPreviewWindow::ReportPreviewWindow(std::shared_ptr<const ReportDocument> document, const QString& title,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window), document_(std::move(document)), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreviewWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    printer_->setPageLayout(pageLayoutOf(document_->definition));
    printer_->setDocName(document_->definition.title);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    layout->addWidget(bar);
    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setObjectName(QStringLiteral("preview"));
    layout->addWidget(preview_, 1);

    auto add = [&](const QString& name, const QString& text, const QKeySequence& key, void (ReportPreviewWindow::*slot)()) {
        QAction* action = bar->addAction(text);
        action->setObjectName(name);
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(QStringLiteral("actionFirst"), tr("First"), QKeySequence(Qt::CTRL | Qt::Key_Home), &ReportPreviewWindow::firstPage);
    add(QStringLiteral("actionPrevious"), tr("Previous"), QKeySequence(Qt::Key_PageUp), &ReportPreviewWindow::previousPage);
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageLabel_);
    add(QStringLiteral("actionNext"), tr("Next"), QKeySequence(Qt::Key_PageDown), &ReportPreviewWindow::nextPage);
    add(QStringLiteral("actionLast"), tr("Last"), QKeySequence(Qt::CTRL | Qt::Key_End), &ReportPreviewWindow::lastPage);
    bar->addSeparator();
    add(QStringLiteral("actionZoomIn"), tr("Zoom In"), QKeySequence::ZoomIn, &ReportPreviewWindow::zoomIn);
    add(QStringLiteral("actionZoomOut"), tr("Zoom Out"), QKeySequence::ZoomOut, &ReportPreviewWindow::zoomOut);
    add(QStringLiteral("actionFitWidth"), tr("Fit Width"), QKeySequence(), &ReportPreviewWindow::fitToWidth);
    add(QStringLiteral("actionFitPage"), tr("Whole Page"), QKeySequence(), &ReportPreviewWindow::fitInView);
    bar->addSeparator();
    add(QStringLiteral("actionPrint"), tr("Print..."), QKeySequence::Print, &ReportPreviewWindow::printReport);
    QAction* close = bar->addAction(tr("Close"));
    close->setObjectName(QStringLiteral("actionClose"));
    connect(close, &QAction::triggered, this, &QWidget::close);

    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewWindow::paintRequested);
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &ReportPreviewWindow::updatePageLabel);
    preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // The view inside the preview: its own size comes after the preview's layout has run,
    // but before it rescales the pages (a filter on the preview itself sees the size only
    // once the pages have moved).
    pageView_ = preview_->findChild<QGraphicsView*>();
    (pageView_ ? static_cast<QObject*>(pageView_) : preview_)->installEventFilter(this);
    updatePageLabel();
}

bool ReportPreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A new size rescales the pages about the middle of the view, which can bring the
    // next page there: the reader stays on the page he was reading. The window system
    // may deliver the size after the call that asked for it, so the page is taken back
    // once the events of the resize have run.
    if ((watched == pageView_ || watched == preview_) && event->type() == QEvent::Resize && preview_->pageCount() > 0 && heldPage_ == 0) {
        holdPage();
        QTimer::singleShot(0, this, &ReportPreviewWindow::returnToHeldPage);
    }
    return QWidget::eventFilter(watched, event);
}

void ReportPreviewWindow::holdPage()
{
    if (heldPage_ == 0)
        heldPage_ = preview_->currentPage();
}

void ReportPreviewWindow::returnToHeldPage()
{
    const int page = std::exchange(heldPage_, 0);
    if (preview_ && page >= 1 && page <= preview_->pageCount())
        showPageTop(page);
    updatePageLabel();
}

void ReportPreviewWindow::showPageTop(int page)
{
    if (!preview_ || page < 1 || page > preview_->pageCount())
        return;
    preview_->setCurrentPage(page);
    if (!pageView_ || !pageView_->scene())
        return;
    // The pages are the scene's top-level items, one under the other.
    QList<QRectF> pages;
    for (const QGraphicsItem* item : pageView_->scene()->items())
        if (!item->parentItem())
            pages << item->sceneBoundingRect();
    std::sort(pages.begin(), pages.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    if (page > pages.size())
        return;
    const QRectF shown = pageView_->mapToScene(pageView_->viewport()->rect()).boundingRect();
    const QRectF target = pages.at(page - 1);
    // A small margin of the grey above the page shows where it begins.
    const double margin = shown.height() / 50;
    pageView_->centerOn(QPointF(target.center().x(), target.top() - margin + shown.height() / 2));
}

void ReportPreviewWindow::showEvent(QShowEvent* event)
{
    // The pages are drawn when the window first shows: a print or export run closes the
    // window before that, so it never lays the report out for nothing.
    if (!initialised_) {
        initialised_ = true;
        preview_->updatePreview();
        preview_->fitToWidth();
        showPageTop(1);
        updatePageLabel();
    }
    QWidget::showEvent(event);
}

ReportPreviewWindow::~ReportPreviewWindow()
{
    // The preview widget refers to the printer; let it go first.
    delete preview_;
    preview_ = nullptr;
}

void ReportPreviewWindow::paintRequested(QPrinter* printer)
{
    QPainter painter(printer);
    if (painter.isActive())
        paintReport(*document_, printer, &painter);
}

int ReportPreviewWindow::pageCount() const
{
    return preview_ ? preview_->pageCount() : 0;
}

int ReportPreviewWindow::currentPage() const
{
    return preview_ ? preview_->currentPage() : 0;
}

void ReportPreviewWindow::updatePageLabel()
{
    if (pageLabel_ && preview_)
        pageLabel_->setText(tr("Page %1 of %2").arg(preview_->currentPage()).arg(preview_->pageCount()));
}

void ReportPreviewWindow::firstPage()
{
    showPageTop(1);
    updatePageLabel();
}

void ReportPreviewWindow::previousPage()
{
    showPageTop(std::max(1, preview_->currentPage() - 1));
    updatePageLabel();
}

void ReportPreviewWindow::nextPage()
{
    showPageTop(std::min(preview_->pageCount(), preview_->currentPage() + 1));
    updatePageLabel();
}

void ReportPreviewWindow::lastPage()
{
    showPageTop(preview_->pageCount());
    updatePageLabel();
}

void ReportPreviewWindow::zoomIn()
{
    holdPage();
    preview_->zoomIn();
    returnToHeldPage();
}

void ReportPreviewWindow::zoomOut()
{
    holdPage();
    preview_->zoomOut();
    returnToHeldPage();
}

void ReportPreviewWindow::fitToWidth()
{
    holdPage();
    preview_->fitToWidth();
    returnToHeldPage();
}

void ReportPreviewWindow::fitInView()
{
    holdPage();
    preview_->fitInView();
    returnToHeldPage();
}

void ReportPreviewWindow::printReport()
{
    const std::optional<platform::UiServices::PrintTarget> chosen = platform::ui().choosePrintTarget(currentPrinter());
    if (!chosen)
        return;
    QString file;
    QString error;
    if (!chosen->file.isEmpty()) {
        // The file the user named in the dialog: the report goes there and nowhere else.
        if (!printDocumentToFile(*document_, chosen->file, &error)) {
            platform::ui().msgBox(error, platform::vbCritical, windowTitle());
            return;
        }
        if (document_->afterPrint)
            document_->afterPrint();
        return;
    }
    if (!printDocument(*document_, chosen->printer, &file, &error)) {
        platform::ui().msgBox(error, platform::vbCritical, windowTitle());
        return;
    }
    if (document_->afterPrint)
        document_->afterPrint();
    if (!file.isEmpty())
        platform::ui().msgBox(tr("No printer could be reached; the report was saved as %1.").arg(file),
                              platform::vbInformation, windowTitle());
}

} // namespace platform::report
