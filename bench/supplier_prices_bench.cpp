// A wholesaler's price list of 100,000 lines against the matches of 2,000 cost items: reading it
// for the grid and the price import that matches and updates them. Goals: reading and matching in
// 1 s or less; the first ten records (the window's default view) in 20 ms or less; a file of one
// line of a million commas refused in 20 ms or less.
#include "bench_run.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/supplier_data_file.h"
#include "catalogue/supplier_prices.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Lines = 100000;
constexpr int CostItems = 2000;

QByteArray priceList() {
    QByteArray bytes = "Product Code,Description,Unit,Buy Price,Barcode,Brand\r\n";
    bytes.reserve(Lines * 64);
    for (int i = 0; i < Lines; ++i)
        bytes += "\"P" + QByteArray::number(i) + "\",Product number " + QByteArray::number(i) +
                 " of the range,each," + QByteArray::number(1 + i % 500) + "." +
                 QByteArray::number(10 + i % 90) + ",93" + QByteArray::number(100000 + i) +
                 ",BRAND" + QByteArray::number(i % 40) + "\r\n";
    return bytes;
}

// Every cost item matched to a product spread over the list, and a second supplier sharing
// the codes.
struct Matches {
    VirtualTable prices{"vtSubComponentPrices"};
    Matches() {
        defineSubComponentPricesTable(prices);
        for (int i = 0; i < CostItems; ++i) {
            for (const char* supplier : {"SUP", "OTH"}) {
                prices.append();
                const QString code = QStringLiteral("CI%1").arg(i, 4, 10, QChar('0'));
                prices.setValue("SubComponentID", code);
                prices.setValue("SubComponentIDView", code);
                prices.setValue("SubComponentDescription", "Cost item " + code);
                prices.setValue("Supplier", supplier);
                prices.setValue("ProductCode", "P" + QString::number(i * (Lines / CostItems)));
                prices.fieldByName("BuyPrice").setAsCurrency(Currency::fromInt(1 + i % 50));
                prices.setValue("Selected", "<");
                prices.post();
            }
        }
    }
};

// Texts are measured in the grid's font, as the window measures them: the widths are part of
// what a reading costs.
int measure(const QString& text) {
    static const QFontMetrics metrics{QFont()};
    return metrics.horizontalAdvance(text);
}

void BM_ReadAllRecords(benchmark::State& state) {
    const QByteArray bytes = priceList();
    SupplierReadOptions options;
    options.firstRowAsTitles = true;
    options.firstTenOnly = false;
    options.maxCharWidth = QFontMetrics(QFont()).maxWidth();
    options.latin1Widths = latin1Widths(QFontMetrics(QFont()));
    for (auto _ : state) {
        const SupplierGridData data = readSupplierData(bytes, ',', options, measure);
        benchmark::DoNotOptimize(data.records.size());
    }
    state.counters["lines"] = Lines;
}
BENCHMARK(BM_ReadAllRecords)->Unit(benchmark::kMillisecond);

void BM_FirstTenRecords(benchmark::State& state) {
    const QByteArray bytes = priceList();
    SupplierReadOptions options;
    options.firstRowAsTitles = true;
    options.maxCharWidth = QFontMetrics(QFont()).maxWidth();
    options.latin1Widths = latin1Widths(QFontMetrics(QFont()));
    for (auto _ : state) {
        const SupplierGridData data = readSupplierData(bytes, ',', options, measure);
        benchmark::DoNotOptimize(data.records.size());
    }
}
BENCHMARK(BM_FirstTenRecords)->Unit(benchmark::kMicrosecond);

// One line of commas: far past the columns a supplier file may have, refused without making them.
void BM_LineOfCommas(benchmark::State& state) {
    const QByteArray bytes(1000000, ',');
    SupplierReadOptions options;
    options.firstTenOnly = false;
    for (auto _ : state) {
        const SupplierGridData data = readSupplierData(bytes, ',', options, measure);
        benchmark::DoNotOptimize(data.lineOverColumnLimit);
    }
}
BENCHMARK(BM_LineOfCommas)->Unit(benchmark::kMillisecond);

// The price import: every line looked up, 2,000 matches updated and the report written out.
void BM_ImportPrices(benchmark::State& state) {
    const QByteArray bytes = priceList();
    Matches matches;
    const ImportColumns columns{1, 2, 3, 4};
    int round = 0;
    for (auto _ : state) {
        const QString stamp = QStringLiteral("09-%1 am 16-12-2026").arg(++round);
        const PriceImport plan = planPriceImport(bytes, ',', columns, "SUP", stamp, matches.prices);
        applyPriceImport(plan, stamp, matches.prices);
        benchmark::DoNotOptimize(plan.report.size());
    }
    state.counters["lines"] = Lines;
    state.counters["matches"] = CostItems;
}
BENCHMARK(BM_ImportPrices)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return runCheckedBenchmarks();
}
