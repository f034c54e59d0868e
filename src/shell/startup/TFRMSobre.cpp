/*
 * Builds the about box entirely in its constructor: a white dialog with the product logo at 360 by
 * 110 over a raised panel of four labels (version, last update, product name and the homologation
 * mark), then one Ok button that Esc also triggers. The labels take their version and update text
 * from the Version header's constants, so the box changes only with them.
 */
#include "shell/startup/TFRMSobre.h"

#include "shell/startup/ProductLogo.h"
#include "shell/startup/Version.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFRMSobre::TFRMSobre(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("FRMSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    // Fixed single border, no border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    // Auto-fill makes the dialog paint its palette's Window colour, which the next lines set to
    // white.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("imgLogo"));
    image->setPixmap(vetra::shell::productLogo(QSize(360, 110)));
    image->setAccessibleName(QStringLiteral("Logotipo"));

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlSobre"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    // Each label is parented to the panel and given an object name, so it can be found by name
    // like the other named widgets.
    auto label = [panel](const QString &name, const QString &text) {
        auto *l = new QLabel(text, panel);
        l->setObjectName(name);
        return l;
    };
    auto *inside = new QVBoxLayout(panel);
    inside->addWidget(label(QStringLiteral("lblVersao"), QStringLiteral("Versão: ") + QLatin1String(vetra::shell::kVersionText)));
    inside->addWidget(label(QStringLiteral("lblUltimaAtualizacao"),
                            QStringLiteral("Última Atualização: ") + QLatin1String(vetra::shell::kLastUpdateText)));
    inside->addWidget(label(QStringLiteral("lblProduto"), QStringLiteral("Zelmora - VETRA")));
    inside->addWidget(label(QStringLiteral("lblHomologacao"), QStringLiteral("Homologação")));

    addContent(image, 0, Qt::AlignHCenter);
    addContent(panel);
    // Esc closes it as "&Ok" does.
    setCancelButton(addOkButton(QStringLiteral("btnOk"), QStringLiteral("&Ok")));
    // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing
    // it.
    mainLayout()->setSizeConstraint(QLayout::SetFixedSize);
}
