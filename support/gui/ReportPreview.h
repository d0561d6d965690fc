#pragma once
// The preview control of the report layer: shows the prepared pages at a zoom, pages through
// them, prints them and saves and loads them as a prepared report file.

#include "support/core/ReportEngine.h"

#include <QScrollArea>
#include <QString>

class QPrinter;

class TfrPreview : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Percent, WholePage, PageWidth, TwoPages };

    explicit TfrPreview(QWidget* parent = nullptr);

    // Shows a prepared report from its first page.
    void SetReport(PreparedReport report);
    const PreparedReport& Report() const { return report_; }
    int PageCount() const { return static_cast<int>(report_.Pages.size()); }
    // The page shown (from 0; the left one of two pages).
    int Page() const { return page_; }

    void Zoom(int percent);
    void ZoomWholePage();
    void ZoomPageWidth();
    void ZoomTwoPages();
    ZoomMode Mode() const { return mode_; }
    // The zoom in percent of the page's natural size, as the mode gives it for the present size.
    double ZoomPercent() const;

    void First();
    void Prior();
    void Next();
    void Last();

    // Throw ReportError; a report that cannot be loaded leaves the one shown.
    void SaveToFile(const QString& fileName) const;
    void LoadFromFile(const QString& fileName);
    bool Print(QPrinter& printer) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class PageView;
    void SetMode(ZoomMode mode, int percent);
    void ShowPage(int page);
    void Relayout();
    // Screen pixels per millimetre at 100 %.
    double NaturalPixelsPerMm() const;

    PreparedReport report_;
    PageView* view_;
    ZoomMode mode_ = ZoomMode::PageWidth;
    int percent_ = 100;
    int page_ = 0;
};
