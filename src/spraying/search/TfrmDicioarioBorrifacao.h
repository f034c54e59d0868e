#pragma once
// "Dicioário de dados - Borrifação": the columns of the spraying search's dBase file, shown beside
// the search after an export. It does not hold the search up and goes away when closed.

#include <QWidget>

class QPlainTextEdit;

class TfrmDicioarioBorrifacao : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmDicioarioBorrifacao(QWidget *parent = nullptr);

    QPlainTextEdit *memPrincipal;
};
