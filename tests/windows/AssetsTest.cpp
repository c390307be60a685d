/*
 * Checks the picture resources without showing any window. The rules picture is tested at normal
 * and doubled size, and its sampled points must match line and paper colours within a small
 * tolerance. The 48-pixel icon must be a palette image both in its pixels and in its PNG header.
 * Each icon resource must have its stated size. Near compares per channel, and Describe formats
 * colours for failure messages.
 */
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTest>
#include <cstdlib>

namespace {

bool Near(QRgb actual, QRgb expected, int tolerance) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

QString Describe(QRgb colour) {
    return QStringLiteral("(%1,%2,%3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

QRgb Average(const QImage& image, const QRect& block) {
    qint64 red = 0, green = 0, blue = 0;
    for (int y = block.top(); y <= block.bottom(); ++y) {
        for (int x = block.left(); x <= block.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
        }
    }
    const qint64 count = qint64(block.width()) * block.height();
    // Each channel's mean is rounded half up by adding count/2 first: a sum of 10 over 4 pixels
    // gives (10 + 2) / 4 = 3.
    return qRgb(int((red + count / 2) / count), int((green + count / 2) / count),
                int((blue + count / 2) / count));
}

constexpr QRgb Frame = qRgb(27, 127, 31);
constexpr QRgb ThickLine = qRgb(15, 90, 18);
constexpr QRgb Paper = qRgb(210, 207, 176);

}  // namespace

class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    void rulesPicture_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("scale");
        QTest::newRow("normal screens") << QStringLiteral(":/rules.png") << 1;
        QTest::newRow("screens scaled 200%") << QStringLiteral(":/rules@2x.png") << 2;
    }

    // Places are those of the 845 x 205 picture; the doubled one is checked at twice the place.
    void rulesPicture() {
        QFETCH(QString, resource);
        QFETCH(int, scale);
        const QImage picture(resource);
        QCOMPARE(picture.size(), QSize(845, 205) * scale);

        // Sample points in the 1x picture, each with the colour its line must have.
        const struct {
            QPoint place;
            QRgb colour;
        } lines[] = {
            {{5, 100}, Frame},   {{838, 100}, Frame}, {{400, 6}, Frame},       {{400, 196}, Frame},
            {{253, 100}, Frame}, {{600, 100}, Frame}, {{500, 100}, ThickLine},
        };
        for (const auto& line : lines) {
            // At scale 2 the point lands on the top-left pixel of the doubled pixel.
            const QRgb pixel = picture.pixel(line.place * scale);
            QVERIFY2(Near(pixel, line.colour, 3),
                     qPrintable(QStringLiteral("%1 at %2,%3 instead of %4")
                                    .arg(Describe(pixel))
                                    .arg(line.place.x())
                                    .arg(line.place.y())
                                    .arg(Describe(line.colour))));
        }
        // Adding scale - 1 to the far corner covers each doubled pixel: at scale 2 the corners are
        // (1584, 28) and (1663, 187), 80 x 160 pixels, twice 40 x 80.
        const QRect paper(QPoint(792, 14) * scale,
                          QPoint(831, 93) * scale + QPoint(scale - 1, scale - 1));
        const QRgb average = Average(picture, paper);
        QVERIFY2(Near(average, Paper, 4), qPrintable(Describe(average)));
    }

    void icon48IsAPaletteImage() {
        // Read from the asset directory, not the resources, so the bytes of the file itself can be
        // checked.
        const QString path = QStringLiteral(LIMARIS_ASSET_DIR "/icons/48.png");
        const QImage icon(path);
        QCOMPARE(icon.size(), QSize(48, 48));
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
        }
        // An indexed image can hold at most 256 colours.
        QVERIFY2(colours.size() <= 256, qPrintable(QString::number(colours.size())));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // 26 bytes reach the colour type: 8 of signature, 4 of chunk length, 4 of chunk type, 4
        // each of width and height, 1 of bit depth, then the colour type at index 25, where PNG
        // uses 3 for indexed colour.
        const QByteArray header = file.read(26);
        QVERIFY(header.startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(header.mid(12, 4), QByteArray("IHDR"));
        constexpr char Indexed = 3;
        QCOMPARE(header.at(25), Indexed);
        // Qt must also read the file as 8-bit indexed.
        QCOMPARE(QImageReader(path).imageFormat(), QImage::Format_Indexed8);
    }

    void iconSizes() {
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QImage icon(QStringLiteral(":/icons/%1.png").arg(size));
            QCOMPARE(icon.size(), QSize(size, size));
        }
    }
};

QTEST_GUILESS_MAIN(AssetsTest)
#include "AssetsTest.moc"
