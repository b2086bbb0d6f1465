// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/StructureGenerator.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>

namespace {

// Deterministic GUIDs: 32 upper-case hex digits from a counter.
QByteArray GuidText(std::uint64_t n)
{
    // Each counter value gives two 64-bit mixes that wrap modulo 2^64. Each mix is printed as
    // upper-case hex padded to 16 digits, so n = 0 makes a = 0x1234, printed "0000000000001234".
    // The same n always gives the same text, so a group can name a lift by recomputing its GUID.
    std::uint64_t a = n * 0x9E3779B97F4A7C15ull + 0x1234;
    std::uint64_t b = (n + 17) * 0xC2B2AE3D27D4EB4Full;
    return QByteArray::number(a, 16).rightJustified(16, '0').toUpper()
        + QByteArray::number(b, 16).rightJustified(16, '0').toUpper();
}

// Builds the whole file in one byte buffer. UTF-8 literals and QStrings pass through a
// windows-1251 encoder, while QByteArrays and numbers are appended unencoded, so they must be
// plain ASCII such as hex digits.
class Writer
{
public:
    Writer() : m_Encoder("windows-1251") {}
    Writer &operator<<(const char *utf8) { return *this << QString::fromUtf8(utf8); }
    Writer &operator<<(const QString &text)
    {
        m_Out += m_Encoder.encode(text);
        return *this;
    }
    Writer &operator<<(const QByteArray &ascii)
    {
        m_Out += ascii;
        return *this;
    }
    Writer &operator<<(long long n)
    {
        m_Out += QByteArray::number(n);
        return *this;
    }
    // Moves the buffer out and leaves the writer empty. Each generator calls it once, at the end.
    QByteArray Take() { return std::move(m_Out); }
    void Reserve(qsizetype n) { m_Out.reserve(n); }

private:
    QStringEncoder m_Encoder;
    QByteArray m_Out;
};

// These tables are indexed modulo their sizes (street kinds by s % 5, names by s % 10, states by r
// % 8). "пер." has no trailing space, so street 2 reads "пер.Тихий 2", and the empty kind leaves
// the bare name.
const char *const kStreetKinds[] = {"ул. ", "пер.", "", "проезд ", "бульвар "};
const char *const kStreetNames[] = {"Лескова", "Тихий", "Дмитровское шоссе", "Шокальского", "Бескудниковский",
                                    "Базовская", "Талдомская", "Угличская", "Псковская", "Череповецкая"};
const char *const kStates[] = {"Норма", "Авария", "Стоп", "Двери", "Ревизия", "Пожар", "Связь", "Пусто"};

} // namespace

QByteArray GenerateStructure(const GeneratorShape &shape)
{
    Writer w;
    // The product is taken in 64 bits so large shapes cannot overflow int. The defaults give
    // 4·25·35·10 = 35,000 lifts.
    const long long totalLifts = static_cast<long long>(shape.points) * shape.streetsPerPoint
        * shape.housesPerStreet * shape.liftsPerHouse;
    // Reserves about 1000 bytes per lift plus the header, roughly 35 MB for the defaults, so
    // appends rarely reallocate.
    w.Reserve(totalLifts * 1000 + 4096);
    w << "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
      << "<PULT Name=\"Синтетический пульт\" TimeDriv=\"180\" TimeGGS=\"120\" MaxVisibleRec=\"5000\" "
         "GUID=\"" << GuidText(0) << "\" CRC=\"3735928559\" Timer=\"07:30:00\" FirstTestMove=\"9\">\n";
    w << "<TabState>\n";
    for (int r = 0; r < 8; ++r)
        w << "<State Number=\"" << r << "\" ShortName=\"" << kStates[r] << "\" MesForLog=\"Состояние "
          << kStates[r] << "\"/>\n";
    w << "</TabState>\n";

    long long liftNo = 0;
    for (int p = 0; p < shape.points; ++p) {
        w << "<DISP Name=\"ОДС-" << (p + 1) << "\" FonGrp=\"240,248,255\" SizeLiftGrp=\"32,32\">\n";
        // Lift numbers run on across points, so ID, IdDB and GUID differ throughout the file.
        // firstLift lets this point's groups rebuild the GUIDs of its own lifts.
        const long long firstLift = liftNo;
        for (int s = 0; s < shape.streetsPerPoint; ++s) {
            w << " <STREET Name=\"" << kStreetKinds[s % 5] << kStreetNames[s % 10] << " " << (s + 1) << "\">\n";
            for (int h = 0; h < shape.housesPerStreet; ++h) {
                w << "  <HOME Name=\"д." << (h + 1) << "\">\n";
                for (int l = 0; l < shape.liftsPerHouse; ++l, ++liftNo) {
                    // The address follows the running number n: Addr = n % 8, Slot = (n/8) % 4, UM
                    // = (n/32) % 16, SubNet = n/512. So each eight consecutive lifts share one
                    // SubNet:UM:Slot, and lift 1000 gets SubNet 1, UM 15, Slot 1, Addr 0.
                    w << "   <LIFT Name=\"" << (l + 1) << "\" ID=\"" << (10000 + liftNo) << "\" GUID=\""
                      << GuidText(liftNo + 1) << "\" IdDB=\"" << liftNo << "\" SubNet=\"" << (liftNo / 512)
                      << "\" UM=\"" << ((liftNo / 32) % 16) << "\" Slot=\"" << ((liftNo / 8) % 4) << "\" Addr=\""
                      << (liftNo % 8) << "\" RegNum=\"" << (400000 + liftNo)
                      << "\" Model=\"ПП-0411\" Speed=\"1,0 м/с\" Wight=\"400 кг\" Owner=\"ГБУ Жилищник\">\n";
                    // A zero row count omits all three per-lift tables. When there are more than
                    // eight rows, the state names cycle.
                    if (shape.rowsPerTable > 0) {
                        w << "    <TabState>";
                        for (int r = 0; r < shape.rowsPerTable; ++r)
                            w << "<State Number=\"" << r << "\" ShortName=\"" << kStates[r % 8] << "\"/>";
                        w << "</TabState>\n    <TabOut>";
                        for (int r = 0; r < shape.rowsPerTable; ++r)
                            w << "<Out Number=\"" << r << "\" ShortOn=\"Вкл\"/>";
                        w << "</TabOut>\n    <TabDev>";
                        for (int r = 0; r < shape.rowsPerTable; ++r)
                            w << "<Dev Address=\"" << r << "\" Full=\"Пост " << r << "\" Typ=\"1\"/>";
                        w << "</TabDev>\n";
                    }
                    w << "   </LIFT>\n";
                }
                w << "  </HOME>\n";
            }
            w << " </STREET>\n";
        }
        const long long pointLifts = liftNo - firstLift;
        // The count is truncated toward zero. The 8 lifts of a 1·2·2·2 shape with share 0.5 give 4
        // grouped lifts.
        const long long grouped = static_cast<long long>(pointLifts * shape.groupedShare);
        for (int g = 0; g < shape.groupsPerPoint; ++g) {
            w << " <GROUP Name=\"Группа " << (g + 1) << "\" Number=\"" << g << "\" Color=\"255,251,240\">\n";
            // Group g lists indices g, g + G, g + 2G … below the grouped count, so the groups
            // interleave and no lift is named twice. With 14 grouped lifts and 6 groups, group 0
            // gets 0, 6 and 12. Point places each lift on a grid 100 wide.
            for (long long i = g; i < grouped; i += shape.groupsPerPoint)
                w << "  <LIFT GUID=\"" << GuidText(firstLift + i + 1) << "\" Point=\"" << (i % 100) << ","
                  << (i / 100) << "\"/>\n";
            w << " </GROUP>\n";
        }
        w << "</DISP>\n";
    }
    w << "</PULT>\n";
    return w.Take();
}

QByteArray GeneratePoint(int lifts, int houses, int streets)
{
    Writer w;
    w.Reserve(static_cast<qsizetype>(lifts) * 220 + houses * 40 + 4096);
    w << "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<PULT Name=\"Пульт\">\n<DISP Name=\"ОДС\">\n";
    long long lift = 0;
    int house = 0;
    for (int s = 0; s < streets; ++s) {
        w << " <STREET Name=\"" << kStreetKinds[s % 5] << kStreetNames[s % 10] << " " << (s + 1) << "\">\n";
        // Houses are spread over streets, and the first houses % streets streets take one extra:
        // 10 houses on 3 streets give 4, 3, 3. Both streets and houses must be non-zero.
        const int streetHouses = houses / streets + (s < houses % streets ? 1 : 0);
        for (int h = 0; h < streetHouses; ++h, ++house) {
            // Every third house gets the "д." prefix, and h % 7 == 3 adds " корп. 2", so h = 3 is
            // named "д.4 корп. 2".
            w << "  <HOME Name=\"" << (h % 3 == 0 ? "д." : "") << (h + 1) << (h % 7 == 3 ? " корп. 2" : "") << "\">\n";
            // house counts across all streets, so the extra lifts go to the point's first houses.
            // For example, 25 lifts over 10 houses give 3 to houses 0–4 and 2 to the rest.
            const long long houseLifts = lifts / houses + (house < lifts % houses ? 1 : 0);
            for (long long l = 0; l < houseLifts; ++l, ++lift) {
                // SubNet, UM and Slot together encode lift % 60, giving at most 60 distinct
                // controllers. Lifts with lift % 50 == 7 also get an IDPro.
                w << "   <LIFT Name=\"" << (l + 1) << "\" ID=\"" << (10000 + lift) << "\" GUID=\"" << GuidText(lift + 1)
                  << "\" IdDB=\"" << lift << "\" SubNet=\"" << (lift % 5) << "\" UM=\"" << ((lift / 5) % 6)
                  << "\" Slot=\"" << ((lift / 30) % 2) << "\" Addr=\"" << (lift % 16) << "\""
                  << (lift % 50 == 7 ? QByteArray(" IDPro=\"") + QByteArray::number(lift) + "\"" : QByteArray()) << "/>\n";
            }
            w << "  </HOME>\n";
        }
        w << " </STREET>\n";
    }
    w << "</DISP>\n</PULT>\n";
    return w.Take();
}

// Every lift sits in one house on controller 1:1:1, with Addr equal to its index, and IdDB runs
// backwards from lifts down to 1. The group names the even-indexed lifts 0, 2, 4 … by their
// recomputed GUIDs.
QByteArray GenerateFlatStructure(int lifts)
{
    Writer w;
    w.Reserve(static_cast<qsizetype>(lifts) * 160 + 1024);
    w << "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<PULT Name=\"Плоский\">\n<DISP Name=\"ОДС\">\n"
      << " <STREET Name=\"ул. Длинная\">\n  <HOME Name=\"д.1\">\n";
    for (int l = 0; l < lifts; ++l)
        w << "   <LIFT Name=\"" << l << "\" ID=\"" << l << "\" GUID=\"" << GuidText(l + 1) << "\" IdDB=\""
          << (lifts - l) << "\" SubNet=\"1\" UM=\"1\" Slot=\"1\" Addr=\"" << l << "\"/>\n";
    w << "  </HOME>\n </STREET>\n <GROUP Name=\"Половина\">\n";
    for (int l = 0; l < lifts; l += 2)
        w << "  <LIFT GUID=\"" << GuidText(l + 1) << "\"/>\n";
    w << " </GROUP>\n</DISP>\n</PULT>\n";
    return w.Take();
}
