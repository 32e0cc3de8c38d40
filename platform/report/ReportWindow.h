#pragma once
// The report engine's output window (the preview) and the handles the program keeps of
// such windows. A handle stays valid until its window is closed or destroyed; the
// program tests it before destroying it, as it would a window handle.

#include "platform/report/ReportDocument.h"

#include <QWidget>
#include <memory>

class QPrintPreviewWidget;
class QPrinter;
class QLabel;
class QGraphicsView;

namespace platform::report {

// The preview window: the report's pages with paging, zoom and printing.
class ReportPreviewWindow : public QWidget {
    Q_OBJECT
public:
    ReportPreviewWindow(std::shared_ptr<const ReportDocument> document, const QString& title,
                        QWidget* parent = nullptr);
    ~ReportPreviewWindow() override;

    int pageCount() const;
    int currentPage() const;
    QPrintPreviewWidget* previewWidget() const { return preview_; }
    const ReportDocument& document() const { return *document_; }

public slots:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void fitInView();
    // Asks for a printer (UI services) and prints the report on it.
    void printReport();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintRequested(QPrinter* printer);
    void updatePageLabel();
    // Remembers the page being read before the pages are rescaled, and returns to it.
    void holdPage();
    void returnToHeldPage();
    // Shows `page` from its top edge (the preview itself centres a page, which on a
    // page taller than the window shows its middle).
    void showPageTop(int page);

    std::shared_ptr<const ReportDocument> document_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    bool initialised_ = false;
    int heldPage_ = 0;
    QGraphicsView* pageView_ = nullptr;
};

// Handles of output windows: a number above 0 for a window, 0 for none.
long registerReportWindow(QWidget* window);
// True while the window of that handle exists.
bool isReportWindow(long handle);
// Destroys the window of that handle, when it still exists.
void destroyReportWindow(long handle);
QWidget* reportWindow(long handle);

} // namespace platform::report
