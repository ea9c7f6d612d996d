// One table per language, each word in the order of PageWords. A cell's
// words are short; the footer says in full what they mean.
#include "PageWords.h"

namespace calendar {

namespace {

// U+00A0 and U+202F: the no-break space and the narrow one, which French
// and German set between a number and its percent sign.
const PageWords kEnglish{
    "en",
    {"New moon", "First quarter", "Full moon", "Last quarter"},
    {"Penumbral lunar eclipse", "Partial lunar eclipse", "Total lunar eclipse",
     "Partial solar eclipse", "Annular solar eclipse", "Total solar eclipse",
     "Hybrid solar eclipse"},
    "Big full moon",
    "Small full moon",
    "Blue moon",
    "Perigee",
    "Apogee",
    "seen here",
    "not seen here",
    "up all day",
    "down all day",
    "skipped by the clocks",
    "below the horizon",
    "%1%",
    {"N", "S", "E", "W"},
    "%1 time",
    "UT",
    "times in %1",
    "%1 %2",
    "Moon calendar %1",
    "%1 to %2",
    "d MMMM",
    "%1, %2",
    "%1 (%2)",
    "big",
    "small",
    "Each Moon as it looks at %1 (%2) from %3, turned as seen there: the top of the disc "
    "towards the zenith.",
    "Each Moon as it looks at %1 (%2) from the Earth's centre, north up, east to the left.",
    "Phases, moonrise (\u2191) and moonset (\u2193) to the nearest minute in %1; rise and set of "
    "the upper limb at sea level with 34\u2032 of refraction.",
    "Phases to the nearest minute in %1.",
    "Under each Moon, how much of its disc is lit at that hour.",
    "Perigee and apogee: the Moon nearest to and farthest from the Earth. A big full moon comes "
    "within 24 hours of a perigee, a small one within 24 hours of an apogee.",
    "Blue moon: the second full moon of a month.",
    "Eclipses at their greatest; seen here: the Moon, for a solar eclipse the Sun, is above the "
    "horizon during it, and a solar eclipse is told as it is seen here.",
    "Eclipses at their greatest, for the whole Earth.",
    "Up all day, down all day: the Moon neither rises nor sets that day.",
    "%1: the clocks change; each time of that day is given with its zone.",
    "%1 did not happen here: the clocks skipped it.",
    "Computed by quelin from a modern lunar and solar theory (ERFA): lit fraction and bright "
    "limb of the Moon's apparent place.",
    "Under each month, its principal phases and eclipses, with their day and time.",
    "Phases, moonrise (\u2191) and moonset (\u2193) to the nearest minute in %1; rise and set of "
    "the upper limb over %2.",
    "The bar: the night from noon to noon (tick: midnight); dark blue: the Sun %1\u00b0 down, the "
    "Moon under %2; grey: the Moon up.",
    "the horizon",
    "a horizon %1\u00b0 up",
    "a horizon %1\u00b0 down",
};

const PageWords kFrench{
    "fr",
    {"Nouvelle lune", "Premier quartier", "Pleine lune", "Dernier quartier"},
    {"\u00c9clipse p\u00e9nombrale de Lune", "\u00c9clipse partielle de Lune",
     "\u00c9clipse totale de Lune", "\u00c9clipse partielle de Soleil",
     "\u00c9clipse annulaire de Soleil", "\u00c9clipse totale de Soleil",
     "\u00c9clipse hybride de Soleil"},
    "Grande pleine lune",
    "Petite pleine lune",
    "Lune bleue",
    "P\u00e9rig\u00e9e",
    "Apog\u00e9e",
    "visible ici",
    "invisible ici",
    "lev\u00e9e tout le jour",
    "couch\u00e9e tout le jour",
    "jour saut\u00e9 par les horloges",
    "sous l\u2019horizon",
    "%1\u202f%",
    {"N", "S", "E", "O"},
    "heure de %1",
    "TU",
    "heures\u202f: %1",
    "%1 %2",
    "Calendrier lunaire %1",
    "%1 \u00e0 %2",
    "d MMMM",
    "le %1 \u00e0 %2",
    "%1 (%2)",
    "grande",
    "petite",
    "Chaque Lune telle qu\u2019on la voit \u00e0 %1 (%2) depuis %3, tourn\u00e9e comme on la "
    "voit\u00a0: le haut du disque vers le z\u00e9nith.",
    "Chaque Lune telle qu\u2019on la voit \u00e0 %1 (%2) depuis le centre de la Terre, nord en "
    "haut, est \u00e0 gauche.",
    "Phases, lever (\u2191) et coucher (\u2193) de la Lune \u00e0 la minute pr\u00e8s, %1\u202f; "
    "lever et coucher du bord sup\u00e9rieur au niveau de la mer, r\u00e9fraction de 34\u2032.",
    "Phases \u00e0 la minute pr\u00e8s, %1.",
    "Sous chaque Lune, la part de son disque \u00e9clair\u00e9e \u00e0 cette heure.",
    "P\u00e9rig\u00e9e et apog\u00e9e\u00a0: la Lune au plus pr\u00e8s et au plus loin de la "
    "Terre. Une grande pleine lune vient \u00e0 moins de 24\u00a0heures d\u2019un "
    "p\u00e9rig\u00e9e, une petite \u00e0 moins de 24\u00a0heures d\u2019un apog\u00e9e.",
    "Lune bleue\u00a0: la deuxi\u00e8me pleine lune d\u2019un mois.",
    "\u00c9clipses \u00e0 leur maximum\u202f; visible ici\u00a0: la Lune, pour une \u00e9clipse "
    "de Soleil le Soleil, est au-dessus de l\u2019horizon pendant l\u2019\u00e9clipse, et une "
    "\u00e9clipse de Soleil est dite telle qu\u2019on la voit ici.",
    "\u00c9clipses \u00e0 leur maximum, pour toute la Terre.",
    "Lev\u00e9e, couch\u00e9e tout le jour\u00a0: la Lune ne se l\u00e8ve ni ne se couche ce "
    "jour-l\u00e0.",
    "%1\u00a0: changement d\u2019heure\u202f; chaque heure de ce jour est donn\u00e9e avec son "
    "fuseau.",
    "Le %1 n\u2019a pas eu lieu ici\u00a0: les horloges l\u2019ont saut\u00e9.",
    "Calcul\u00e9 par quelin selon une th\u00e9orie moderne de la Lune et du Soleil "
    "(ERFA)\u00a0: fraction \u00e9clair\u00e9e et bord lumineux de la position apparente de la "
    "Lune.",
    "Sous chaque mois, ses phases principales et ses \u00e9clipses, avec leur jour et leur "
    "heure.",
    "Phases, lever (\u2191) et coucher (\u2193) de la Lune \u00e0 la minute pr\u00e8s, %1\u202f; "
    "lever et coucher du bord sup\u00e9rieur sur %2.",
    "La barre\u00a0: la nuit de midi \u00e0 midi (trait\u00a0: minuit)\u202f; bleu "
    "fonc\u00e9\u00a0: le "
    "Soleil \u00e0 %1\u00b0 sous l\u2019horizon, la Lune sous %2\u202f; gris\u00a0: la Lune "
    "lev\u00e9e.",
    "l\u2019horizon",
    "un horizon relev\u00e9 de %1\u00b0",
    "un horizon abaiss\u00e9 de %1\u00b0",
};

// The horizon phrases at the end carry their own article and case, because they are set into other
// sentences: nightBar ends its Moon part with "unter %2" and timesOverHorizon with "über %2", both
// of which take the dative here. So the sea horizon is "dem Horizont", and 3 degrees up reads
// "unter einem um 3° erhöhten Horizont". A new preposition in either sentence must suit these
// phrases too. In the compass O is east, where the French, Spanish, Italian and Portuguese tables
// use it for west. The point after %1 in dayAndTime makes the day an ordinal: 14 and 21:07 give
// "am 14. um 21:07".
const PageWords kGerman{
    "de",
    {"Neumond", "Erstes Viertel", "Vollmond", "Letztes Viertel"},
    {"Halbschatten-Mondfinsternis", "Partielle Mondfinsternis", "Totale Mondfinsternis",
     "Partielle Sonnenfinsternis", "Ringf\u00f6rmige Sonnenfinsternis", "Totale Sonnenfinsternis",
     "Hybride Sonnenfinsternis"},
    "Gro\u00dfer Vollmond",
    "Kleiner Vollmond",
    "Blauer Mond",
    "Perig\u00e4um",
    "Apog\u00e4um",
    "hier sichtbar",
    "hier nicht sichtbar",
    "ganzt\u00e4gig \u00fcber dem Horizont",
    "ganzt\u00e4gig unter dem Horizont",
    "von der Uhr \u00fcbersprungen",
    "unter dem Horizont",
    "%1\u00a0%",
    {"N", "S", "O", "W"},
    "Zeitzone %1",
    "UT",
    "Zeiten: %1",
    "%1 %2",
    "Mondkalender %1",
    "%1 bis %2",
    "d. MMMM",
    "am %1. um %2",
    "%1 (%2)",
    "gro\u00df",
    "klein",
    "Jeder Mond, wie er um %1 (%2) von %3 aus erscheint, so gedreht, wie man ihn dort sieht: "
    "der obere Rand der Scheibe zum Zenit.",
    "Jeder Mond, wie er um %1 (%2) vom Erdmittelpunkt aus erscheint, Norden oben, Osten links.",
    "Mondphasen, Mondaufgang (\u2191) und Monduntergang (\u2193) auf die Minute genau, %1; Auf- "
    "und Untergang des oberen Randes auf Meeresh\u00f6he mit 34\u2032 Refraktion.",
    "Mondphasen auf die Minute genau, %1.",
    "Unter jedem Mond: wie viel seiner Scheibe zu dieser Stunde beleuchtet ist.",
    "Perig\u00e4um und Apog\u00e4um: der Mond der Erde am n\u00e4chsten und am fernsten. Ein "
    "gro\u00dfer Vollmond liegt weniger als 24\u00a0Stunden von einem Perig\u00e4um entfernt, "
    "ein kleiner weniger als 24\u00a0Stunden von einem Apog\u00e4um.",
    "Blauer Mond: der zweite Vollmond eines Monats.",
    "Finsternisse zur Zeit ihres Maximums; hier sichtbar: der Mond, bei einer Sonnenfinsternis "
    "die Sonne, steht w\u00e4hrenddessen \u00fcber dem Horizont, und eine Sonnenfinsternis ist "
    "so angegeben, wie man sie hier sieht.",
    "Finsternisse zur Zeit ihres Maximums, f\u00fcr die ganze Erde.",
    "Ganzt\u00e4gig \u00fcber oder unter dem Horizont: der Mond geht an diesem Tag weder auf "
    "noch unter.",
    "%1: Zeitumstellung; jede Zeit dieses Tages steht mit ihrer Zone da.",
    "Den %1 gab es hier nicht: die Uhren haben ihn \u00fcbersprungen.",
    "Berechnet von quelin nach einer modernen Theorie von Mond und Sonne (ERFA): beleuchteter "
    "Anteil und heller Rand am scheinbaren Ort des Mondes.",
    "Unter jedem Monat seine Hauptphasen und Finsternisse mit Tag und Uhrzeit.",
    "Mondphasen, Mondaufgang (\u2191) und Monduntergang (\u2193) auf die Minute genau, %1; Auf- "
    "und Untergang des oberen Randes \u00fcber %2.",
    "Der Balken: die Nacht von Mittag bis Mittag (Strich: Mitternacht); dunkelblau: die Sonne "
    "%1\u00b0 unter dem Horizont, der Mond unter %2; grau: der Mond \u00fcber dem Horizont.",
    "dem Horizont",
    "einem um %1\u00b0 erh\u00f6hten Horizont",
    "einem um %1\u00b0 abgesenkten Horizont",
};

// The quotes in dateFormat keep "de" as plain text. QLocale::toString reads a bare d as the day's
// number, so the fifth of March would come out as "5 5e marzo" instead of "5 de marzo". The other
// texts go through QString::arg, where quotes have no such meaning and would be printed. The words
// for big and small are feminine, to agree with "luna", while the eclipse names are masculine.
// Adjacent literals are joined with nothing between them, so a text broken over two source lines
// needs its space inside one of the literals, here before the closing quote.
const PageWords kSpanish{
    "es",
    {"Luna nueva", "Cuarto creciente", "Luna llena", "Cuarto menguante"},
    {"Eclipse lunar penumbral", "Eclipse lunar parcial", "Eclipse lunar total",
     "Eclipse solar parcial", "Eclipse solar anular", "Eclipse solar total",
     "Eclipse solar h\u00edbrido"},
    "Luna llena grande",
    "Luna llena peque\u00f1a",
    "Luna azul",
    "Perigeo",
    "Apogeo",
    "visible aqu\u00ed",
    "no visible aqu\u00ed",
    "sobre el horizonte todo el d\u00eda",
    "bajo el horizonte todo el d\u00eda",
    "d\u00eda saltado por los relojes",
    "bajo el horizonte",
    "%1\u00a0%",
    {"N", "S", "E", "O"},
    "hora de %1",
    "TU",
    "horas: %1",
    "%1 %2",
    "Calendario lunar %1",
    "%1 a %2",
    "d 'de' MMMM",
    "el %1 a las %2",
    "%1 (%2)",
    "grande",
    "peque\u00f1a",
    "Cada Luna tal como se ve a las %1 (%2) desde %3, girada como se ve all\u00ed: la parte "
    "superior del disco hacia el cenit.",
    "Cada Luna tal como se ve a las %1 (%2) desde el centro de la Tierra, el norte arriba, el "
    "este a la izquierda.",
    "Fases, salida (\u2191) y puesta (\u2193) de la Luna al minuto, %1; salida y puesta del "
    "borde superior a nivel del mar con 34\u2032 de refracci\u00f3n.",
    "Fases al minuto, %1.",
    "Bajo cada Luna, cu\u00e1nto de su disco est\u00e1 iluminado a esa hora.",
    "Perigeo y apogeo: la Luna en su punto m\u00e1s cercano y m\u00e1s lejano de la Tierra. Una "
    "luna llena grande cae a menos de 24\u00a0horas de un perigeo, una peque\u00f1a a menos de "
    "24\u00a0horas de un apogeo.",
    "Luna azul: la segunda luna llena de un mes.",
    "Eclipses en su m\u00e1ximo; visible aqu\u00ed: la Luna, en un eclipse solar el Sol, "
    "est\u00e1 sobre el horizonte durante el eclipse, y un eclipse solar se da tal como se ve "
    "aqu\u00ed.",
    "Eclipses en su m\u00e1ximo, para toda la Tierra.",
    "Sobre o bajo el horizonte todo el d\u00eda: la Luna no sale ni se pone ese d\u00eda.",
    "%1: cambio de hora; cada hora de ese d\u00eda va con su huso.",
    "El %1 no existi\u00f3 aqu\u00ed: los relojes lo saltaron.",
    "Calculado por quelin con una teor\u00eda moderna de la Luna y el Sol (ERFA): fracci\u00f3n "
    "iluminada y borde brillante de la posici\u00f3n aparente de la Luna.",
    "Bajo cada mes, sus fases principales y sus eclipses, con su d\u00eda y su hora.",
    "Fases, salida (\u2191) y puesta (\u2193) de la Luna al minuto, %1; salida y puesta del "
    "borde superior sobre %2.",
    "La barra: la noche de mediod\u00eda a mediod\u00eda (marca: medianoche); azul oscuro: el "
    "Sol a %1\u00b0 bajo el horizonte, la Luna bajo %2; gris: la Luna sobre el horizonte.",
    "el horizonte",
    "un horizonte elevado %1\u00b0",
    "un horizonte rebajado %1\u00b0",
};

// Some texts are made to stand inside others. A range goes into calendarTitle as its %1, so the
// "da" at the start of range belongs to it: January to March reads "Calendario lunare da gennaio a
// marzo", while a single year follows the title with no preposition. In the same way raisedHorizon
// is filled with its degrees by itself before it becomes the %2 of nightBar, whose own %1 is the
// Sun's depth; put in unfilled, its %1 would be left in the text or take the wrong number. Here
// the percent sign follows the number with no space: 42%.
const PageWords kItalian{
    "it",
    {"Luna nuova", "Primo quarto", "Luna piena", "Ultimo quarto"},
    {"Eclissi lunare di penombra", "Eclissi lunare parziale", "Eclissi lunare totale",
     "Eclissi solare parziale", "Eclissi solare anulare", "Eclissi solare totale",
     "Eclissi solare ibrida"},
    "Grande luna piena",
    "Piccola luna piena",
    "Luna blu",
    "Perigeo",
    "Apogeo",
    "visibile qui",
    "non visibile qui",
    "sopra l\u2019orizzonte tutto il giorno",
    "sotto l\u2019orizzonte tutto il giorno",
    "giorno saltato dagli orologi",
    "sotto l\u2019orizzonte",
    "%1%",
    {"N", "S", "E", "O"},
    "ora di %1",
    "TU",
    "orari: %1",
    "%1 %2",
    "Calendario lunare %1",
    "da %1 a %2",
    "d MMMM",
    "il %1 alle %2",
    "%1 (%2)",
    "grande",
    "piccola",
    "Ogni Luna come appare alle %1 (%2) da %3, ruotata come la si vede l\u00ec: la parte alta "
    "del disco verso lo zenit.",
    "Ogni Luna come appare alle %1 (%2) dal centro della Terra, nord in alto, est a sinistra.",
    "Fasi, sorgere (\u2191) e tramonto (\u2193) della Luna al minuto, %1; sorgere e tramonto del "
    "bordo superiore al livello del mare con 34\u2032 di rifrazione.",
    "Fasi al minuto, %1.",
    "Sotto ogni Luna, quanta parte del suo disco \u00e8 illuminata a quell\u2019ora.",
    "Perigeo e apogeo: la Luna alla minima e alla massima distanza dalla Terra. Una grande luna "
    "piena cade entro 24\u00a0ore da un perigeo, una piccola entro 24\u00a0ore da un apogeo.",
    "Luna blu: la seconda luna piena di un mese.",
    "Eclissi al loro massimo; visibile qui: la Luna, per un\u2019eclissi solare il Sole, \u00e8 "
    "sopra l\u2019orizzonte durante l\u2019eclissi, e un\u2019eclissi solare \u00e8 data come "
    "la si vede qui.",
    "Eclissi al loro massimo, per tutta la Terra.",
    "Sopra o sotto l\u2019orizzonte tutto il giorno: la Luna quel giorno non sorge e non "
    "tramonta.",
    "%1: cambio dell\u2019ora; ogni orario di quel giorno \u00e8 dato con il suo fuso.",
    "Il %1 qui non c\u2019\u00e8 stato: gli orologi lo hanno saltato.",
    "Calcolato da quelin con una teoria moderna della Luna e del Sole (ERFA): frazione "
    "illuminata e bordo luminoso della posizione apparente della Luna.",
    "Sotto ogni mese, le sue fasi principali e le sue eclissi, con giorno e ora.",
    "Fasi, sorgere (\u2191) e tramonto (\u2193) della Luna al minuto, %1; sorgere e tramonto "
    "del bordo superiore su %2.",
    "La barra: la notte da mezzogiorno a mezzogiorno (tacca: mezzanotte); blu scuro: il Sole "
    "%1\u00b0 sotto l\u2019orizzonte, la Luna sotto %2; grigio: la Luna sopra l\u2019orizzonte.",
    "l\u2019orizzonte",
    "un orizzonte alzato di %1\u00b0",
    "un orizzonte abbassato di %1\u00b0",
};

// The key is the language alone, so this one table serves each region that writes Portuguese; a
// regional wording would need a finer key than PageWordsOf compares. East is L here, unlike in the
// other tables, and west is O. A footer text must keep the markers of its English counterpart,
// since the same values are filled in for each language: sightFromPlace takes the hour, the clock
// and the place as %1, %2 and %3. Their order in the sentence is free, because QString::arg goes
// by the number and not by the position.
const PageWords kPortuguese{
    "pt",
    {"Lua nova", "Quarto crescente", "Lua cheia", "Quarto minguante"},
    {"Eclipse lunar penumbral", "Eclipse lunar parcial", "Eclipse lunar total",
     "Eclipse solar parcial", "Eclipse solar anular", "Eclipse solar total",
     "Eclipse solar h\u00edbrido"},
    "Lua cheia grande",
    "Lua cheia pequena",
    "Lua azul",
    "Perigeu",
    "Apogeu",
    "vis\u00edvel aqui",
    "n\u00e3o vis\u00edvel aqui",
    "acima do horizonte o dia todo",
    "abaixo do horizonte o dia todo",
    "dia saltado pelos rel\u00f3gios",
    "abaixo do horizonte",
    "%1%",
    {"N", "S", "L", "O"},
    "hora de %1",
    "TU",
    "hor\u00e1rios: %1",
    "%1 %2",
    "Calend\u00e1rio lunar %1",
    "%1 a %2",
    "d 'de' MMMM",
    "dia %1 \u00e0s %2",
    "%1 (%2)",
    "grande",
    "pequena",
    "Cada Lua como aparece \u00e0s %1 (%2) de %3, girada como se v\u00ea ali: o alto do disco "
    "voltado para o z\u00eanite.",
    "Cada Lua como aparece \u00e0s %1 (%2) do centro da Terra, norte em cima, leste \u00e0 "
    "esquerda.",
    "Fases, nascer (\u2191) e ocaso (\u2193) da Lua ao minuto, %1; nascer e ocaso do bordo "
    "superior ao n\u00edvel do mar com 34\u2032 de refra\u00e7\u00e3o.",
    "Fases ao minuto, %1.",
    "Sob cada Lua, quanto do seu disco est\u00e1 iluminado a essa hora.",
    "Perigeu e apogeu: a Lua mais perto e mais longe da Terra. Uma lua cheia grande cai a menos "
    "de 24\u00a0horas de um perigeu, uma pequena a menos de 24\u00a0horas de um apogeu.",
    "Lua azul: a segunda lua cheia de um m\u00eas.",
    "Eclipses no seu m\u00e1ximo; vis\u00edvel aqui: a Lua, num eclipse solar o Sol, est\u00e1 "
    "acima do horizonte durante o eclipse, e um eclipse solar \u00e9 dado como se v\u00ea "
    "aqui.",
    "Eclipses no seu m\u00e1ximo, para toda a Terra.",
    "Acima ou abaixo do horizonte o dia todo: a Lua n\u00e3o nasce nem se p\u00f5e nesse dia.",
    "%1: mudan\u00e7a de hora; cada hor\u00e1rio desse dia vem com o seu fuso.",
    "O dia %1 n\u00e3o existiu aqui: os rel\u00f3gios saltaram-no.",
    "Calculado por quelin com uma teoria moderna da Lua e do Sol (ERFA): fra\u00e7\u00e3o "
    "iluminada e bordo brilhante da posi\u00e7\u00e3o aparente da Lua.",
    "Sob cada m\u00eas, as suas fases principais e os seus eclipses, com dia e hora.",
    "Fases, nascer (\u2191) e ocaso (\u2193) da Lua ao minuto, %1; nascer e ocaso do bordo "
    "superior sobre %2.",
    "A barra: a noite de meio-dia a meio-dia (tra\u00e7o: meia-noite); azul-escuro: o Sol "
    "%1\u00b0 abaixo do horizonte, a Lua sob %2; cinza: a Lua acima do horizonte.",
    "o horizonte",
    "um horizonte %1\u00b0 mais alto",
    "um horizonte %1\u00b0 mais baixo",
};

// The tables PageWordsOf can find. A new language needs its table above and its address here; a
// table left out of this list compiles but is not reachable by its code. The order does not matter
// while each code occurs once; with a code given twice the first entry would win. English is
// listed as well, so that asking for "en" is a match and not a missing language. The array holds
// addresses and copies no table. The tables are constants built from literals, ready before any
// code runs and valid until the program ends, so the pointers handed out need no owner.
const PageWords* const kLanguages[] = {&kEnglish, &kFrench,  &kGerman,
                                       &kSpanish, &kItalian, &kPortuguese};

}  // namespace

// Looks the code up by exact comparison and falls back on nothing. "pt" finds the Portuguese
// table, while "PT", "pt-BR", "por" and an empty code each give nullptr, so the caller has to cut
// a locale down to its lower-case two-letter code first and must test the result before reading
// through it. The returned table is shared and constant: it may be kept for the whole run and must
// not be deleted. The argument is only read during the call, so a view of a temporary string will
// do.
const PageWords* PageWordsOf(std::string_view language) {
  // The loop takes its length from the array, so a new entry in kLanguages needs no change here.
  // With so few entries a plain scan is enough, and the list needs no sorting.
  for (const PageWords* words : kLanguages) {
    // Both sides are string views, so this compares lengths and characters, not addresses. A
    // prefix is no match: "p" does not find "pt". The argument need not end in a zero byte. Were
    // language a const char* on both sides, the same line would compare pointers.
    if (words->language == language) return words;
  }
  // Null and not English, so that the caller can tell a language without a table from a request
  // for English. Whoever wants the fallback takes EnglishWords() on a null result.
  return nullptr;
}

// Returns a reference, so there is no null to test for, which makes it the end of any fallback. It
// is the same object that PageWordsOf("en") points to, so both ways to English give the same texts
// and the same address.
const PageWords& EnglishWords() {
  return kEnglish;
}

}  // namespace calendar
