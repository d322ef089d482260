// The 106 rhymes of the Pingshui rhyme system in their standard order, each written as its tone class,
// its number in that class in Chinese numerals and its head character ("上平一東", "去聲三十陷").
#pragma once

#include <QStringList>

namespace telvora {

const QStringList& pingshuiRhymeNames();

// Chinese numeral for 1..99 as rhyme numbers are written ("十一", "二十九").
QString chineseNumeral(int n);

}  // namespace telvora
