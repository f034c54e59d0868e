/*
 * Hosts the chart module's view in a margin-free layout and keeps the last model given. Each
 * setModel has the module build a new chart that replaces the one shown. The model is kept for
 * printing.
 */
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
    // The widget takes the view's size policy and hands focus to it, so it sizes and focuses as
    // the view does.
    setSizePolicy(m_view->sizePolicy());
    setFocusProxy(m_view);
    // Starting with an empty model sets the accessible name at once ("Gráfico", for an untitled
    // chart).
    setModel({});
}

ChartView::~ChartView() = default;

void ChartView::setModel(const ChartModel &model)
{
    m_model = model;
    backend().show(m_view, m_model, ui::programLocale());
    // Assistive tools hear a chart by its title, unless its screen gave it a name of its own.
    const char *const titleName = "vetraTitleName";
    // The name is rewritten only while it is empty or still the one taken from a title, kept in
    // the dynamic property; a name the screen set differs and stays. With titles "A" then "B", the
    // name follows both.
    if (accessibleName().isEmpty() || accessibleName() == property(titleName).toString()) {
        const QString name = model.title.trimmed().isEmpty() ? QStringLiteral("Gráfico") : model.title.simplified();
        setProperty(titleName, name);
        setAccessibleName(name);
    }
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
