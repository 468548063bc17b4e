#pragma once
// A Turkish user's locale while the object lives: the C library's (a decimal comma)
// and Qt's default locale, as a program started under tr_TR.UTF-8 has them. The
// previous ones come back at the end.

#include <QLocale>

#include <clocale>
#include <string>

class TurkishLocale {
public:
    TurkishLocale()
    {
        const char* now = std::setlocale(LC_ALL, nullptr);
        previousC_ = now ? now : "C";
        installed_ = std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr;
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    ~TurkishLocale()
    {
        std::setlocale(LC_ALL, previousC_.c_str());
        QLocale::setDefault(previousQt_);
    }
    TurkishLocale(const TurkishLocale&) = delete;
    TurkishLocale& operator=(const TurkishLocale&) = delete;

    // False when the machine lacks the locale (scripts/test.sh generates it).
    bool installed() const { return installed_; }

private:
    std::string previousC_;
    QLocale previousQt_;
    bool installed_ = false;
};
