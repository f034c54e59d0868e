#pragma once
// The block of a bulletin's place and "Concluiu Quateirão". Leaving the block pads it and looks it
// up: a block the campaign has concluded may be reopened on request, one missing from the block
// register is refused. The answer says whether saving the place concludes the block.

#include "larval/records/bulletins/ConcludedBlocks.h"

#include <QList>
#include <QObject>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace vetra::db {
class Database;
}

namespace vetra::larval {

class BlockConclusion : public QObject
{
public:
    struct Texts
    {
        QString blockName;      // object name of the block edit
        QString blockMissing;   // the block left empty
        QString reopenQuestion; // the block is concluded
    };
    using Refuse = std::function<void(QWidget *field, const QString &message)>;

    // key: the concluded-block key of the block typed, in the campaign and area the screen shows.
    BlockConclusion(QWidget *parent, const Texts &texts, std::function<vetra::db::Database &()> database,
                    std::function<ConcludedBlock()> key, Refuse refuse);

    QLineEdit *block;
    QComboBox *cbbConcluiu;
    // The block last accepted, which leaving does not look up again.
    QString lastBlock;
    // The block typed is not in the register.
    bool invalid = false;
    // Where the focus goes when a concluded block is kept closed; the block when null.
    QWidget *keepClosedFocus = nullptr;
    // Whether a refused block also forgets the last accepted one.
    bool refusalForgetsLast = false;

    // The leaving checks of the block and of the answer, each skipped towards its list.
    void checkOnLeave(const QList<QWidget *> &blockNotTowards, const QList<QWidget *> &answerNotTowards);
    // Refuses an unanswered "Concluiu Quateirão".
    bool answered();
    bool concludes() const;
    // "Sim" when the campaign has the block concluded, else "Não".
    void showConcluded();

private:
    void blockExit();

    Texts m_texts;
    std::function<vetra::db::Database &()> m_database;
    std::function<ConcludedBlock()> m_key;
    Refuse m_refuse;
};

} // namespace vetra::larval
