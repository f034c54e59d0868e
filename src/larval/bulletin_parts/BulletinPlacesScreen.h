#pragma once
// Places numbered within a daily larval bulletin (a survey's properties, a treatment's places):
// the bulletin's number is the key, each place has a sequence and lies in a block the team may
// conclude. Local base because the mode-button family keys single rows, with no sequence under a key.

#include "framework/ModeButtonScreen.h"
#include "larval/bulletin_parts/BlockConclusion.h"

#include <functional>
#include <optional>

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

    // The block and its conclusion, on parent.
    BlockConclusion *makeBlock(QWidget *parent, const BlockConclusion::Texts &texts);
    // The key and OK open, the sequence outside insert, the place's typed fields in insert and
    // change; the focus on the key.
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
    BlockConclusion *m_block = nullptr;
    // Open in insert and change only.
    QList<QWidget *> m_typedFields;
    QString m_lastBulletin;
    // Whether the bulletin and block are compared without their spaces.
    bool m_trimmedKeys = false;
};

} // namespace vetra::larval
