// The text codec, the field reader and the text clean-up and number functions on any text.
#include "fuzz_support.h"

#include "common/currency.h"
#include "common/number_text.h"
#include "common/text_fields.h"
#include "common/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    const QByteArray bytes = bytesOf(data, size);
    // Every byte has a character and comes back as itself.
    const QString text = fromWindows1252(bytes);
    FUZZ_CHECK(toWindows1252(text) == bytes, QString::fromLatin1(bytes.toHex()));
    // Any text encodes to one byte per character (the unknown ones as "?").
    const QString utf8 = QString::fromUtf8(bytes);
    FUZZ_CHECK(toWindows1252(utf8).size() == utf8.toUcs4().size(), utf8);

    // Whatever text a file holds is written so that it reads back the same, as a whole and line
    // by line, and a file in the code page is left byte for byte as it is.
    for (const QString& any : {text, utf8}) {
        const QByteArray encoded = encodeText(any);
        FUZZ_CHECK(decodeText(encoded) == any, any);
        const QStringList anyLines = any.split(QLatin1Char('\n'));
        FUZZ_CHECK(textLinesOf(encodeTextLines(anyLines)) == anyLines || any.contains('\r'), any);
    }
    if (textCodecOf(bytes) == TextCodec::Windows1252 && !bytes.startsWith("\xEF\xBB\xBF"))
        FUZZ_CHECK(encodeText(decodeText(bytes)) == bytes || bytes.contains('\n'), QString());

    const QStringList lines = textLinesOf(bytes);
    // Every line is tried alike and the fuzzer puts any line first: the first lines are enough.
    for (qsizetype i = 0; i < lines.size() && i < 16; ++i) {
        const QString& line = lines[i];
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')), line);
        for (int n = 0; n < 24; ++n)
            FUZZ_CHECK(!GetText(line, QStringLiteral(","), n).contains(QLatin1Char(',')), line);
        GetText(line, line.left(1), 3);
        FUZZ_CHECK(OkFileName(OkFileName(line)) == OkFileName(line), line);
        FUZZ_CHECK(!OkFileName(line).contains(QLatin1Char('\\')) &&
                       !OkFileName(line).contains(QLatin1Char('/')),
                   line);
        DecimalsOnly(line);
        ValidComponentName(line);
        RemoveCharacter(line, line.right(1));
        FUZZ_CHECK(NoComma(line).size() == line.size() && !NoComma(line).contains(','), line);

        int whole = 0;
        if (TryStrToInt(line, whole))
            FUZZ_CHECK(TryStrToInt(QString::number(whole), whole), line);
        double real = 0;
        if (TryStrToFloat(line, real)) {
            double again = 0;
            FUZZ_CHECK(TryStrToFloat(FloatToStr(real), again), FloatToStr(real));
            FUZZ_CHECK(FloatToStr(again) == FloatToStr(real), FloatToStr(real));
        }
        Currency money;
        if (TryStrToCurr(line, money)) {
            Currency again;
            FUZZ_CHECK(TryStrToCurr(CurrToStr(money), again) && again == money, CurrToStr(money));
        }
    }
    return 0;
}
