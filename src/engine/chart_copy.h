#pragma once
// Copying one chart from a store, or from a Morinus chart file, into the
// chart of another store. The members both hold travel together; `notes`
// only into AAF, which alone has them.

class AAF;
class QCK;
struct MorinusChart;

void CopyChart(const AAF &from, AAF &to);
void CopyChart(const AAF &from, QCK &to);
void CopyChart(const QCK &from, AAF &to);
void CopyChart(const QCK &from, QCK &to);
void CopyChart(const MorinusChart &from, AAF &to);
void CopyChart(const MorinusChart &from, QCK &to);
