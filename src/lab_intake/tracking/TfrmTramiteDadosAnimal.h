#pragma once
// The small window of the tracking screen that shows one sample's dog.
// A plain dialog, no family: Esc closes it, which a screen does only through a button of its own.

#include <QDialog>

class QTextEdit;

class TfrmTramiteDadosAnimal : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmTramiteDadosAnimal(QWidget *parent = nullptr);

    // Adds the lines of one dog: name, sample code and a blank line.
    void addAnimal(const QString &nomecao, const QString &codamostra);

private:
    QTextEdit *redMemo;
};
