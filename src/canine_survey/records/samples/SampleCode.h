#pragma once
// Sample codes: the district digit, one capital letter in order of entry, the bulletin number in
// decimal without padding ("3D125" is the fourth dog of bulletin 125 of district 3000). The
// current sample entry letters a bulletin "A" to "O" (15 dogs), the older sample screen "A" to "N".

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QChar>
#include <QString>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

enum class SampleScreen { Current, Older };

class SampleCode
{
public:
    // "O" for the current entry, "N" for the older screen.
    static QChar lastLetter(SampleScreen screen);
    // Whether letter is one the screen gives ("A" up to its last letter).
    static bool isLetter(QChar letter, SampleScreen screen);
    // The letter after the one of the bulletin's last sample (lastCode, empty for none): "A" for
    // none; nothing when the bulletin is full or the last code's letter is not one of the screen's.
    static std::optional<QChar> nextLetter(const QString &lastCode, SampleScreen screen);

    // The district digit is the first character of the user's district ("0", "1000" .. "9000").
    static QString compose(const QString &district, QChar letter, int numboletim);
    // The second character; a null QChar for a code shorter than two.
    static QChar letterOf(const QString &code);
    // A typed code of the older screen: a letter of the screen, the district digit of district
    // and exactly the bulletin's number after the letter.
    static bool conforms(const QString &code, const QString &district, int numboletim, SampleScreen screen);

    // The highest code of the bulletin's samples; empty when it has none.
    static QString lastCode(vetra::db::Database &db, const BulletinKey &bulletin);
    // The code of the bulletin's next sample for a user of district; nothing when it is full.
    static std::optional<QString> next(vetra::db::Database &db, const BulletinKey &bulletin, const QString &district,
                                       SampleScreen screen);
};

} // namespace vetra::canine_survey
