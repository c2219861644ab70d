/*
 * Looks up certificate values by key: a linear, case-sensitive scan of CertificateKeys gives the
 * index into rows, so "LOCATION" gives 1. Both operators need a key from the table.
 */
#include "project/project_records.h"

int certificateKeyIndex(const QString& key) {
    for (int i = 0; i < CertificateKeyCount; ++i)
        if (key == QLatin1String(CertificateKeys[i].key))
            return i;
    return -1;
}

CertificateValue& CertificateValues::operator[](const char* key) {
    const int row = certificateKeyIndex(QLatin1String(key));
    Q_ASSERT(row >= 0);
    return rows[row];
}

const CertificateValue& CertificateValues::operator[](const char* key) const {
    const int row = certificateKeyIndex(QLatin1String(key));
    Q_ASSERT(row >= 0);
    return rows[row];
}
