// Locate and post on a 10,000-row in-memory table (plans walk such tables on every paint).
#include "bench_run.h"
#include "platform/table/virtual_table.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 10000;

// vtPlacedComponents-like rows: keys 1..Rows in a shuffled insertion order.
std::unique_ptr<VirtualTable> makeTable(const QString& index) {
    auto t = std::make_unique<VirtualTable>("vtBench");
    t->addField("TabLocationTag", FieldType::Integer);
    t->addField("ComponentTag", FieldType::Integer);
    t->addField("Name", FieldType::String, 20);
    t->addField("LocationX", FieldType::Integer);
    t->addField("Price", FieldType::Currency);
    t->open();
    t->setIndexFieldNames(index);
    for (int i = 0; i < Rows; ++i) {
        const int key = (i * 7919) % Rows + 1;
        t->append();
        t->setValue("TabLocationTag", key % 12);
        t->setValue("ComponentTag", key);
        t->setValue("Name", QStringLiteral("Comp%1").arg(key));
        t->setValue("LocationX", i);
        t->post();
    }
    return t;
}

void BM_LocateIndexedKey(benchmark::State& state) {
    auto t = makeTable("ComponentTag");
    int key = 1;
    for (auto _ : state) {
        key = key * 1103 % Rows + 1;
        benchmark::DoNotOptimize(t->locate("ComponentTag", key));
    }
}
BENCHMARK(BM_LocateIndexedKey);

void BM_LocateTwoFieldsOnIndex(benchmark::State& state) {
    auto t = makeTable("TabLocationTag;ComponentTag");
    int key = 1;
    for (auto _ : state) {
        key = key * 1103 % Rows + 1;
        benchmark::DoNotOptimize(t->locate("TabLocationTag;ComponentTag", {key % 12, key}));
    }
}
BENCHMARK(BM_LocateTwoFieldsOnIndex);

void BM_LocateUnindexedScan(benchmark::State& state) {
    auto t = makeTable("");
    int key = 1;
    for (auto _ : state) {
        key = key * 1103 % Rows + 1;
        benchmark::DoNotOptimize(t->locate("ComponentTag", key));
    }
}
BENCHMARK(BM_LocateUnindexedScan);

void BM_LocateStringScan(benchmark::State& state) {
    auto t = makeTable("ComponentTag");
    int key = 1;
    for (auto _ : state) {
        key = key * 1103 % Rows + 1;
        benchmark::DoNotOptimize(t->locate("Name", QStringLiteral("Comp%1").arg(key)));
    }
}
BENCHMARK(BM_LocateStringScan);

// Edit a field outside the index and post (the row keeps its place).
void BM_EditPostInPlace(benchmark::State& state) {
    auto t = makeTable("ComponentTag");
    t->setRecNo(Rows / 2);
    int x = 0;
    for (auto _ : state) {
        t->edit();
        t->setValue("LocationX", ++x);
        t->post();
    }
}
BENCHMARK(BM_EditPostInPlace);

// Edit the index key and post: the row moves to its new place.
void BM_EditPostMovesRow(benchmark::State& state) {
    auto t = makeTable("LocationX");
    t->setRecNo(1);
    int x = 0;
    for (auto _ : state) {
        t->edit();
        x = (x + 4999) % Rows;
        t->setValue("LocationX", x);
        t->post();
    }
}
BENCHMARK(BM_EditPostMovesRow);

// Append a row into the index and delete it again, keeping 10,000 rows.
void BM_AppendPostDelete(benchmark::State& state) {
    auto t = makeTable("ComponentTag");
    int key = 0;
    for (auto _ : state) {
        t->append();
        t->setValue("ComponentTag", (key = (key + 3331) % Rows) + 1);
        t->setValue("Name", QStringLiteral("New"));
        t->post();
        t->deleteRecord();
    }
}
BENCHMARK(BM_AppendPostDelete);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    return runCheckedBenchmarks();
}
