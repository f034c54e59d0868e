/*
 * Builds the construction notice: a road-sign picture painted at run time beside large bold notice
 * text, with a single OK button. Esc triggers OK as well, so both ways out accept the dialog.
 */
#include "lab_results/control_centre/TfrmEmConstrucao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// A road-works sign drawn in code: the notice's picture.
QPixmap workSign()
{
    QPixmap picture(64, 64);
    // The transparent fill lets the dialog background show around the triangle's corners.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 200, 0));
    p.setPen(QPen(Qt::black, 3));
    // A yellow triangle with a 3-pixel black outline fills most of the 64×64 picture; the line and
    // dot that follow draw an exclamation mark inside it.
    p.drawPolygon(QPolygon({QPoint(32, 4), QPoint(60, 58), QPoint(4, 58)}));
    p.drawLine(32, 22, 32, 42);
    p.drawPoint(32, 50);
    return picture;
}

} // namespace

TfrmEmConstrucao::TfrmEmConstrucao(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmEmConstrucao"));
    setWindowTitle(QStringLiteral("Em construção"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(workSign());
    Label1 = new QLabel(notice, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font = Label1->font();
    font.setPointSize(14);
    font.setBold(true);
    Label1->setFont(font);
    auto *row = new QHBoxLayout;
    row->addWidget(Image1);
    // Stretch 1 gives the text the spare width, so the picture keeps its size.
    row->addWidget(Label1, 1);
    addContent(row);
    // Nothing to refuse: OK accepts, and Esc presses it too.
    BitBtn1 = addOkButton(QStringLiteral("BitBtn1"), QStringLiteral("&OK"));
    setCancelButton(BitBtn1);
}
