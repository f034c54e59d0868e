/*
 * Builds the window that shows the search's data dictionary: a separate top-level window still
 * owned by its parent, filled edge to edge by one read-only text area. Whoever opens it fills
 * memPrincipal.
 */
#include "spraying/search/TfrmDicioarioBorrifacao.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmDicioarioBorrifacao::TfrmDicioarioBorrifacao(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmDicioarioBorrifacao"));
    setWindowTitle(QStringLiteral("Dicioário de dados - Borrifação"));
    // The window deletes itself when closed, so a pointer kept to it is left dangling after the
    // user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    memPrincipal = new QPlainTextEdit(this);
    memPrincipal->setObjectName(QStringLiteral("memPrincipal"));
    memPrincipal->setAccessibleName(QStringLiteral("Dicionário de dados"));
    memPrincipal->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memPrincipal);
    resize(520, 420);
}
