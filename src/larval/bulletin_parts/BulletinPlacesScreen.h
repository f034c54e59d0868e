#pragma once
// Places numbered within a daily larval bulletin (a survey's properties, a treatment's places):
// the bulletin's number is the key, each place has a sequence and lies in a block the team may
// conclude. Local base because the mode-button family keys single rows, with no sequence under a key.

#include "framework/ModeButtonScreen.h"
#include "larval/records/bulletins/ConcludedBlocks.h"

#include <functional>
#include <optional>

class QComboBox;

namespace vetra::larval {

class BulletinPlacesScreen : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

protected:
    BulletinPlacesScreen(int formNumber, const QString &caption, QWidget *parent = nullptr);

    bool isMode(const char *mode) const { return vModo() == QLatin1String(mode); }
    bool isTyping() const { return isMode("i") || isMode("a"); }

    // The block of the place typed, in the campaign and area shown.
    virtual ConcludedBlock concludedKey() const = 0;
    // The bulletin typed: its district when it is stored (held for showBulletin()), else nothing.
    virtual std::optional<int> findBulletin() = 0;
    virtual void showBulletin() = 0;
    // After every key exit that went through, before the focus moves on.
    virtual void bulletinReady() {}
    virtual int nextSequence() = 0;
    // The bulletin in progress, for the next screen and the next opening.
    virtual void handOver() = 0;

    // The block edit (named blockName) and "Concluiu Quateirão" on parent, with the texts of an
    // empty block and of the question whether to reopen a concluded one.
    void makeBlock(QWidget *parent, const QString &blockName, const QString &blockMissing,
                   const QString &reopenQuestion);
    // Leaving the block pads and looks it up: concluded, it may be reopened; missing from the
    // block register, it is refused. Leaving the answer needs one.
    void checkBlockOnLeave(const QList<QWidget *> &blockNotTowards, const QList<QWidget *> &answerNotTowards);
    bool blockAnswered();
    bool concludes() const;
    // "Sim" when the campaign has the block concluded, else "Não".
    void showConcluded();

    // setFields() with the key, the sequence, the typed fields and then the others.
    void setPlaceFields(QLineEdit *key, const QList<QWidget *> &typed, const QList<QWidget *> &others,
                        QWidget *fieldsWidget);
    // The key and OK open, the sequence outside insert, the typed fields in insert and change;
    // the focus on the key.
    void HabilitaCampos() override;
    // Empty bulletin, unknown or of another district: refused. A bulletin other than the last one
    // is shown; insert proposes the next sequence and goes to the block, the rest to the sequence.
    void keyExit() override;
    // The sequence and block as the mode leaves them, the conclusion unanswered.
    void LimpaCampos() override;
    // The place of the sequence was shown: delete and consult go to OK, the others to the block.
    void placeShown();
    // A mode went through: a concluded block is not proposed again, the next sequence is, the
    // bulletin is handed over and the fields emptied.
    void afterMode();
    // Runs a save; "Erro ao gravar!" and false when the engine refuses it.
    bool saved(const std::function<void()> &save);
    // The text of a key or block as compared with the last one.
    QString keyText(const QLineEdit *edit) const;

    QLineEdit *m_sequence = nullptr;
    QLineEdit *m_blockEdit = nullptr;
    QComboBox *cbbConcluiu = nullptr;
    QList<QWidget *> m_typedFields;
    QString m_lastBulletin;
    // The block last accepted, which leaving does not look up again.
    QString m_lastBlock;
    // The block typed is not in the register.
    bool m_invalidBlock = false;
    // Whether the bulletin and block are compared without their spaces, and a refused block also
    // forgets the last accepted one.
    bool m_trimmedKeys = false;
    bool m_refusalForgetsLast = false;
    // Where the focus goes when a concluded block is kept closed; the block when null.
    QWidget *m_keepClosedFocus = nullptr;

private:
    void blockExit();

    QString m_blockMissing;
    QString m_reopenQuestion;
};

} // namespace vetra::larval
