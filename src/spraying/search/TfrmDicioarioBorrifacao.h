#pragma once
// "Dicioário de dados - Borrifação": the columns of the spraying search's dBase file, shown beside
// the search after an export. It does not hold the search up and goes away when closed.
// No family: a read-only text window beside the search, with nothing to find, choose or edit.

#include <QWidget>

class QPlainTextEdit;

class TfrmDicioarioBorrifacao : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmDicioarioBorrifacao(QWidget *parent = nullptr);

    QPlainTextEdit *memPrincipal;
};
