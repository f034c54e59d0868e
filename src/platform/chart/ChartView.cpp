#include "platform/chart/ChartView.h"

#include "platform/chart/ChartBackend.h"
#include "platform/ui/Formats.h"

#include <QGraphicsView>
#include <QVBoxLayout>

namespace vetra::chart {

ChartView::ChartView(QWidget *parent)
    : QWidget(parent)
    , m_view(backend().createView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    setSizePolicy(m_view->sizePolicy());
    setFocusProxy(m_view);
    setModel({});
}

ChartView::~ChartView() = default;

void ChartView::setModel(const ChartModel &model)
{
    m_model = model;
    backend().show(m_view, m_model, ui::programLocale());
}

QChart *ChartView::chart() const
{
    return backend().chartOf(m_view);
}

void ChartView::setTransform(const QTransform &transform)
{
    m_view->setTransform(transform);
}

QTransform ChartView::transform() const
{
    return m_view->transform();
}

QWidget *ChartView::viewport() const
{
    return m_view->viewport();
}

} // namespace vetra::chart
