// Values by an integer id (a component type, a plan), for passes that look one up for each of
// thousands of rows: ids that lie close together are found by position, others through a hash.
#pragma once

#include <QHash>
#include <algorithm>
#include <vector>

template <class T> class IdLookup {
public:
    // The value of id, made (default) when there is none yet. Only while the lookup is being
    // filled: find() sees the ids known at the last seal().
    T& operator[](int id) {
        auto it = index_.constFind(id);
        if (it == index_.constEnd()) {
            it = index_.insert(id, int(values_.size()));
            values_.emplace_back();
        }
        return values_[size_t(*it)];
    }

    // Lays the ids out by position when their range is not much wider than their count.
    void seal() {
        dense_.clear();
        if (index_.isEmpty())
            return;
        const auto [low, high] = std::minmax_element(index_.keyBegin(), index_.keyEnd());
        const qint64 span = qint64(*high) - qint64(*low) + 1;
        if (span > 4 * qint64(index_.size()) + 256)
            return;
        base_ = *low;
        dense_.assign(size_t(span), -1);
        for (auto it = index_.constBegin(); it != index_.constEnd(); ++it)
            dense_[size_t(qint64(it.key()) - base_)] = it.value();
    }

    // The value of id, or nullptr; valid until the next operator[] makes a value.
    T* find(int id) {
        int at = -1;
        if (!dense_.empty()) {
            const qint64 offset = qint64(id) - base_;
            if (offset < 0 || offset >= qint64(dense_.size()))
                return nullptr;
            at = dense_[size_t(offset)];
        } else {
            at = index_.value(id, -1);
        }
        return at >= 0 ? &values_[size_t(at)] : nullptr;
    }

private:
    std::vector<T> values_;
    QHash<int, int> index_;
    std::vector<int> dense_;
    qint64 base_ = 0;
};
