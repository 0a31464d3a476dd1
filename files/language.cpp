#include "files/language.h"

#include "files/settings.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/orderlists.h"
#include "model/textform.h"

#include <algorithm>
#include <utility>

namespace marlune {

// The keys are looked up in this order on each load, and the scan for a key is short when the file
// lists its entries in a similar order. kTextKeyCount has to equal the number of strings: a larger
// count leaves empty keys at the end, which match no parsed entry, beep, and are stored under an
// empty name. A key listed in kLaterTextKeys must stand here too, because only this table decides
// what is looked up.
const std::array<std::string_view, kTextKeyCount> kTextKeys = {
    // Command captions shared by the editor windows
    "POK", "PANNULLA", "PINS", "PRIM", "PCAN", "PCANT", "PUSC",
    // Option texts shared by the function editors
    "COMMOM", "COMPER", "COMSLC", "SEGNON", "SEGNOF", "FUNZNO", "FUNZUS", "OPNOK",
    // Messages shared by the editor windows
    "msgannull", "msgerbase", "msgergen", "msgcorrez", "maxlab",
    // File messages of the main window and the project-structure window
    "msgboxfile", "msgnuovofile", "msgfileerrg", "msgfileername", "msgfilerclose", "msgregfile",
    "msgfilesis", "msgselslav", "msgsfilasc", "msgnodir", "msgdelfil", "LOADFILE", "SAVEASFILE",
    // Configuration test
    "msgtesint", "msgtest0", "msgtest1", "msgtest2", "msgtest3", "msgtest4", "msgtest5", "msgtest6",
    "msgtest7", "msgtest8", "msgtest9", "msgtest10", "msgtest11", "msgtest12", "msgtest13",
    "msgtest14", "msgtest15", "msgtest16", "msgtest17", "msgtestOK",
    // Main-window frames, organ bodies and consoles
    "INGCONS", "OUTCONS", "OUTORG", "ORGSEL", "ORGMON", "ORGMUL", "CORG1", "CORG2", "CORG3",
    "CORG4", "CORG5", "CORG01", "CORG", "CORGP", "CONSL",
    // Main-window menus
    "MENFILE", "MENFIL1", "MENFIL2", "MENFIL3", "MENFIL4", "MENFIL5", "MENCFG", "MENCF0", "MENCF1",
    "MENCF2", "MENCF3", "MENCF4", "MENCF5", "MENCF6", "MENCF7", "MENPRO", "MENPR1", "MENPR2",
    "MENPR3", "MENPR4", "MENPR5", "MENFUN", "MENFU1", "MENFU2", "MENFU3", "MENFU4", "MENFU5",
    "MENFU6", "MENFU7", "MENFUSM1", "MENFUSM2", "MENTABP", "MENOPZ", "MENOP1", "MENOP2", "MENOP3",
    "MENOP4", "MENOP5", "MENOP6",
    // Picture-strip tooltips
    "MTBFIL1", "MTBFIL2", "MTBFIL3", "MTBFIL4", "MTBFU1", "MTBFU2", "MTBFU3", "MTBFU4", "MTBFU5",
    "MTBFU6", "MTBFU7", "MTBFU8", "MTBTABP", "MTBOP1", "MTBOP2", "MTBOP3",
    // Address details
    "FADDET", "FADDEG", "PNTADD",
    // Base-profile and project-profile editors, project-structure window
    "PROFMOD", "PROBASE", "PROMOD", "PRORDI", "PRORDO", "PROPRD", "PRONFIL", "PRONCON", "PRONSLA",
    "PROSRC", "PRODST", "PROSTD", "PROMUL", "PROPRZ", "PROUAC", "msgnodati", "PROIMP",
    // Keyboards
    "TASCAP", "TASNUM", "TASPRG", "TASTAS", "TASNOM", "TASPARON", "TASPAROF", "TASPANP", "TASCONF",
    "TASCMD3", "TASTSC", "TASTCOMSC", "TASTCOSC", "TASTSGSC", "TASTLBSC", "TANALOG", "TANMAIN",
    "TANONOF", "TANCUST", "TANDW", "TANUP", "TANOFS", "TASTCONT", "TASTPROP",
    // Stops
    "REGCAP", "NREG", "REGPER", "REGPUL", "REGMAN", "REGUNI", "REGUNISEL", "REGEL", "REGUNIPRG",
    "REGOUTPRG", "REGOULIST", "REGOUTNOPRG", "REGOUTOFFR", "REGALL", "REGOUC", "REGFILL",
    "regfillnok",
    // Auxiliary functions
    "NOMFAUX", "COMFIS", "COMFISR", "COMNUM", "PP", "P", "MF", "F", "FF", "CFANN", "COLCFANN",
    "RIPIEN", "RIPNUM", "RIPTUT0", "RIPTUT1", "TUTSEL", "CRESCE", "CRESTR", "CREEAN", "CRELIV",
    "ESCLCRES", "ESCLCRP", "ESCLCRI", "PEDAUT", "ANNULL", "ANNUM", "ANNGEN0", "ANNGEN1", "ANNGPRNL",
    "ANNGEN1PRN", "TRASPO",
    // Adjustable combinations
    "AGGIUS", "AGGPROG", "AGGPNGR", "AGGLIV", "AGPAR", "AGPARTIC", "AGPARGP", "AGPATTR", "AGGIUSP",
    "AGGIUSF", "AGGIUSL", "AGGIUSM", "AGGTOGG", "AGGTOGS", "AGGIUSML", "AGGPUL", "AGGEN", "AGGPIS",
    "AGGSEG", "AGGTEC", "AGGAVAV", "AGGAVS", "AGGAVL", "AGGPASSW", "AGGEPSIZE", "AGGEPSTD",
    "AGGEPEXT", "AGGPRPRN", "AGGPARPRN", "AGGPST", "AGGFI", "AGGAN", "AGGPIU", "AGGMEN", "REGON",
    "REGOFF", "AGGPARNOPRG", "AGGPAROWF", "AGGPARWORN", "AGGPARCONF", "AGGPARCORR", "AGGPARLS",
    "AGGP999", "AGGP16", "AGGPNS", "AGGPARHIGH",
    // Reversibles
    "REVERS", "REVN",
    // Expressions
    "ESPRES", "ESPFRM1", "ESPFRM2", "ESPSLID", "ESPSGN", "ESPOP1", "ESPOP2", "ESPINP", "ESPUSC",
    "ESPONOF", "ESPAPPR", "ESPOUT", "ESPERR", "ESPSEG", "ESPPSEG", "ESPPSLN", "ESPPSLU", "ESPPSLA",
    "ESPPSLO", "ESSPF", "ESSLIDS", "ESUNISLID", "ESUNIESP", "ESINCON", "ESSLIDSEL", "ESPESP1",
    "ESPESP2", "ESPESP3", "ESPSPERR", "ESSCOPF", "ESSSGPF", "ESSLBSE",
    // Output groups
    "GRPUSC", "NGRP", "GRPUSCS", "NGRPAB", "NGRPROP", "GRPCMD1", "GRPCMD2", "GRPRIGHT", "GRPLEFT",
    "msggrpdel", "msggrpdel1",
    "GRPCONF", "GRPNUM", "GRPTIPO", "GRPTIPN",
    // System structure and memory selectors
    "STRFIS", "STRVAT", "STRVSEL", "STRVNSEL", "STRVPSEL", "STRSLS", "STRSEL", "STRPUL",
    "STRINIPRN", "STRTD0", "STRTD1", "STRTD2", "STRTD3", "STRSEMEM", "STRADSV", "STRADSEL",
    "STRADMEM",
    // Combination lines, line editor and coupler lines
    "COMCTU", "COMPCTU", "COMIT", "COMFT", "COMUG", "COMEL", "COMGR", "COMSEL", "COMBP", "COMCMDV",
    "COMELIM", "COMEINS", "COMSEQ", "STILPRG", "msgelcom", "msgcom1", "msgcom2", "msgcom3",
    "msgcom3a", "COMOPT", "COMLIS", "COMLIP", "COMPGP", "COMPGS", "LICTU", "COMLINE", "SRCLINE",
    "LOCKLINE", "msgsnounion", "msgctufull", "LICTUKEY", "PINSACC", "COMEINSACC", "COMSEQACC",
    // Table P and the transcoding file
    "TABP", "TPLINE1", "TPLINE2", "TPLINE3", "TPLINE4", "TPLINE5", "msgstrasc0", "msgstrasc1",
    "msgstrasc1a", "cmdtrasc", "inftrasc", "TPNOFILE", "TPNAMFIX", "TPNAMRIP", "TPNAMPNUM", "TPNAMSTOP",
    "ertrasc1", "ertrasc2", "ertrasc3", "ertrasc4",
    // Print window, printouts and labels
    "FPRN", "PRNINTES", "INPS", "INPP", "LBDA", "LBA", "OUTS", "OUTP", "PRCOMCTU", "CMDFPRN",
    "PRNDAT", "PRNSHEET", "Endpage", "PRNSELG", "PRNSELG1", "PRNSELG2", "LABREGCAP", "LABTASNUM",
    "LABCOMFISR", "LABCOLCFANN", "LABRIPIEN", "LABCRESCE", "LABPEDAUT", "LABANNULL", "LABTRASPO",
    "LABAGGPIS", "LABAGGE", "LABAGGP", "LABAGGSEG", "LABAGGFI", "LABAGGAN", "LABAGGPIU",
    "LABAGGMEN", "LABAAGP", "LABAGGON", "LABAGGOF", "LABAGGPUL", "LABREVERS", "LABAPPREN",
    "LABESPRES", "LABGRPUSC", "AGGPSLI", "AGGPPLI", "AGGPSEL", "AGGPSAD", "AGGPPAD", "AGGPSEAD",
    "ESCLCRSG", "ESCLCRCO", "PRNMENIN0", "PRNMENU0", "PRNMENU1", "PRNMENU2", "PRNMENU3", "PRNMENU4",
    "PRNMENU5", "PRNMENU6", "PRNMENU7", "PRNMENU8", "PRNMENU9", "PRNMENU8A", "PRNMENU9A",
    "PRNMENU10", "PRNMENU11", "PRNMENIN1", "PRNMEN21", "PRNCNUM", "PRNCNONUM", "PRNMENU50",
    "PRNMENU51", "PRNMENU52", "PRNMENU53", "PRNMENU54", "PRNERR",
    // Transmission
    "TXDATFR", "TXSTART", "TXSTOP", "TXAUTOSET", "TXSTOPAUT", "TXATTEND", "TXNOK", "TXERVER", "TXMAX21",
    "TXERR", "TXERRCHK", "TXERREEP", "TXEND", "TXAUTEND", "TXAUTNOK", "TXAUTNOK1", "TXCONF",
    "msgtxasc", "msgtxasc1", "TXTSTIPO", "TXSYS", "TXCHR", "TXCHRT", "TXCORG1", "TXSEL", "TXSTATE",
    "TXCOMSEL", "TXCOM1", "TXCOM2", "TXBAUDR", "TXBAUD1", "TXBAUD2", "TXCOMPL", "TXPARZ",
    "msgtxerr1", "msgtxerr2", "msgtxerr3", "TXPORTOK", "TXPORTNO", "TXPROGR",
    // Radio
    "RADFRM", "RADIPRL", "RADOPRL",
    // Further printout captions
    "VENTESC", "LABVESC", "VENTAPER", "LABVAPER", "VENTINC", "VENTDEC", "VENTLINK", "VENTD0",
    "VENTD1", "VENTD2", "VENTD3", "VENTSL",
    // Reserve entries of the order lists
    "RISERS", "RISER1", "RISER2", "RISER3", "RISER5", "RISER10", "RISER20", "RISER40",
    // Language window
    "SELLING", "msglingerr", "LINGNAM0", "LINGNAM1", "LINGNAM2", "LINGNAM3", "LINGNAM4",
    // MIDI
    "MIDFUN", "MIDCHN",
    // Input kinds
    "INPOR01", "INPOR02", "INPOR03", "INPOR04", "INPOR05", "INPOR06", "INPOR07", "INPOR08",
    "INPOR09", "INPOR10", "INPOR11", "INPOR12", "INPOR13", "INPOR14", "INPOR15", "INPOR16",
    "INPOR17", "INPOR18", "INPOR19", "INPOR20", "INPOR21", "INPOR22", "INPOR23", "INPOR24",
    // Output kinds
    "OUTOR01", "OUTOR02", "OUTOR03", "OUTOR04", "OUTOR05", "OUTOR06", "OUTOR07", "OUTOR08",
    "OUTOR09", "OUTOR10", "OUTOR11", "OUTOR12", "OUTOR13", "OUTOR14", "OUTOR15", "OUTOR16",
    "OUTOR17", "OUTOR18", "OUTOR19", "OUTOR20", "OUTOR21", "OUTOR22", "OUTOR23", "OUTOR24",
    // Sheets
    "PRNSHRNG", "PRNSHEMP", "PRNPDF", "PRNPREVL", "PRNPREVS",
    // What a help button is named for screen readers, before its topic
    "HLPBTN",
    // Shown by no window
    "AGGPARH", "TASPARH", "COMLIST", "COMCTUH", "COMGRUP", "LINECTUH", "TABPH",
};

// The keys this program added to the language files after the first
// translations were made, with the program's own texts in each language it
// ships (digits 0..4). A translation made for an earlier version lacks them
// and must still load quietly and show something a user can read.
const std::array<LaterTextKey, kLaterTextKeyCount> kLaterTextKeys = {{
    {"TANDW",
     {"Discesa",
      "Down",
      "Descente",
      "Ab",
      "Bajada"}},
    {"TANUP",
     {"Salita",
      "Up",
      "Mont\xe9" "e",
      "Auf",
      "Subida"}},
    {"TANOFS",
     {"Offset",
      "Offset",
      "D\xe9" "calage",
      "Offset",
      "Desplazamiento"}},
    {"AGGPARHIGH",
     {"Un gruppo di pistoncini non pu\xf2 contenere registri oltre il 253 (registro",
      "A piston group cannot hold stops above 253 (stop",
      "Un groupe de pistons ne peut contenir de jeu au-del\xe0 du 253 (jeu",
      "Eine Tastergruppe kann keine Register \xfc" "ber 253 enthalten (Register",
      "Un grupo de pistones no puede contener registros por encima del 253 (registro"}},
    {"msggrpdel",
     {"Linee di combinazione dei gruppi tolti che saranno cancellate:",
      "Combination lines of the removed groups that will be deleted:",
      "Lignes de combinaison des groupes retir\xe9s qui seront supprim\xe9" "es :",
      "Kombinationszeilen der entfernten Gruppen, die gel\xf6scht werden:",
      "L\xedneas de combinaci\xf3n de los grupos quitados que se borrar\xe1n:"}},
    {"msggrpdel1",
     {"OK le cancella, Annulla lascia aperta la finestra.",
      "OK deletes them, Cancel keeps the window open.",
      "OK les supprime, Annuler laisse la fen\xeatre ouverte.",
      "OK l\xf6scht sie, Abbrechen l\xe4sst das Fenster offen.",
      "Aceptar las borra, Cancelar deja la ventana abierta."}},
    {"msgctufull",
     {"Le linee non entrano nelle 768 di un corpo d'organo: il comando non viene eseguito e le linee restano come sono.",
      "The lines do not fit into the 768 of an organ body: the command is not carried out and the lines stay as they are.",
      "Les lignes ne tiennent pas dans les 768 d'un corps d'orgue : la commande n'est pas ex\xe9" "cut\xe9" "e et les lignes restent telles quelles.",
      "Die Linien passen nicht in die 768 eines Orgelwerks: der Befehl wird nicht ausgef\xfchrt, die Linien bleiben unver\xe4ndert.",
      "Las l\xedneas no caben en las 768 de un cuerpo de \xf3rgano: la orden no se ejecuta y las l\xedneas quedan como est\xe1n."}},
    {"LICTUKEY",
     {"Premere Invio o Esc per tornare alle linee di combinazione con il risultato",
      "Press Enter or Esc to go back to the combination lines with the result",
      "Appuyez sur Entr\xe9" "e ou \xc9" "chap pour revenir aux lignes de combinaison avec le r\xe9sultat",
      "Eingabe oder Esc dr\xfc" "cken, um mit dem Ergebnis zu den Kombinationszeilen zur\xfc" "ckzukehren",
      "Pulse Intro o Esc para volver a las l\xedneas de combinaci\xf3n con el resultado"}},
    {"PINSACC",
     {"Inserisci il registro scelto tra i registri della linea",
      "Insert the chosen stop among the line's stops",
      "Ins\xe9rer le jeu choisi parmi les jeux de la ligne",
      "Das gew\xe4hlte Register zwischen die Register der Zeile einf\xfcgen",
      "Insertar el registro elegido entre los registros de la l\xednea"}},
    {"COMEINSACC",
     {"Inserisci questa linea prima della linea attuale",
      "Insert this line before the current line",
      "Ins\xe9rer cette ligne avant la ligne actuelle",
      "Diese Zeile vor der aktuellen Zeile einf\xfcgen",
      "Insertar esta l\xednea antes de la l\xednea actual"}},
    {"COMSEQACC",
     {"Serie di linee, una per ogni registro dal primo al secondo registro indicato",
      "Series of lines, one for each stop from the first stop given to the second",
      "S\xe9rie de lignes, une par jeu du premier au deuxi\xe8me jeu indiqu\xe9",
      "Zeilenserie, eine Zeile je Register vom ersten bis zum zweiten angegebenen Register",
      "Serie de l\xedneas, una por registro del primer al segundo registro indicado"}},
    {"TPNOFILE",
     {"Nessun file di transcodifica (numeri P): doppio clic per sceglierlo",
      "No transcoding file (P numbers): double-click to choose one",
      "Aucun fichier de transcodage (num\xe9ros P) : double-cliquez pour le choisir",
      "Keine Umschl\xfcsselungsdatei (P-Nummern): zum W\xe4hlen doppelklicken",
      "Ning\xfan archivo de transcodificaci\xf3n (n\xfameros P): doble clic para elegirlo"}},
    {"ertrasc4",
     {"Il file di transcodifica non esiste pi\xf9:",
      "The transcoding file no longer exists:",
      "Le fichier de transcodage n'existe plus :",
      "Die Umschl\xfcsselungsdatei gibt es nicht mehr:",
      "El archivo de transcodificaci\xf3n ya no existe:"}},
    {"TXMAX21",
     {"Questa unit\xe0 di controllo (tipo 21) gestisce al massimo 250 registri; il progetto ne ha di pi\xf9. Non \xe8 stato inviato nulla.",
      "This control unit (type 21) holds at most 250 stops; the project has more. Nothing has been sent.",
      "Cette unit\xe9 de commande (type 21) accepte au plus 250 jeux ; le projet en a davantage. Rien n'a \xe9t\xe9 envoy\xe9.",
      "Diese Steuereinheit (Typ 21) fasst h\xf6" "chstens 250 Register; das Projekt hat mehr. Es wurde nichts gesendet.",
      "Esta unidad de control (tipo 21) admite como m\xe1ximo 250 registros; el proyecto tiene m\xe1s. No se ha enviado nada."}},
    {"TXPORTOK",
     {"presente",
      "present",
      "pr\xe9sent",
      "vorhanden",
      "presente"}},
    {"TXPORTNO",
     {"non presente",
      "not present",
      "absent",
      "nicht vorhanden",
      "no presente"}},
    {"LINGNAM0",
     {"Italiano",
      "Italian",
      "Italien",
      "Italienisch",
      "Italiano"}},
    {"LINGNAM1",
     {"Inglese",
      "English",
      "Anglais",
      "Englisch",
      "Ingl\xe9s"}},
    {"LINGNAM2",
     {"Francese",
      "French",
      "Fran\xe7" "ais",
      "Franz\xf6sisch",
      "Franc\xe9s"}},
    {"LINGNAM3",
     {"Tedesco",
      "German",
      "Allemand",
      "Deutsch",
      "Alem\xe1n"}},
    {"LINGNAM4",
     {"Spagnolo",
      "Spanish",
      "Espagnol",
      "Spanisch",
      "Espa\xf1ol"}},
    {"PRNSHRNG",
     {"Alcuni ingressi o uscite non hanno un indirizzo da 0 a 1023: sono esclusi dai fogli.",
      "Some inputs or outputs have no address from 0 to 1023: they are left out of the sheets.",
      "Certaines entr\xe9" "es ou sorties n'ont pas d'adresse de 0 \xe0 1023 : elles sont omises des feuilles.",
      "Einige Eing\xe4nge oder Ausg\xe4nge haben keine Adresse von 0 bis 1023: sie fehlen auf den Bl\xe4ttern.",
      "Algunas entradas o salidas no tienen direcci\xf3n de 0 a 1023: se omiten en las hojas."}},
    {"PRNSHEMP",
     {"Questo foglio non ha nulla da stampare.",
      "This sheet has nothing to print.",
      "Cette feuille n'a rien \xe0 imprimer.",
      "Dieses Blatt enth\xe4lt nichts zu drucken.",
      "Esta hoja no tiene nada que imprimir."}},
    {"PRNPDF",
     {"Salva la stampa in un file PDF",
      "Save the printout as a PDF file",
      "Enregistrer l'impression dans un fichier PDF",
      "Ausdruck als PDF-Datei speichern",
      "Guardar la impresi\xf3n en un archivo PDF"}},
    {"PRNPREVL",
     {"Anteprima dell'elenco da stampare",
      "Preview of the report to print",
      "Aper\xe7u du rapport \xe0 imprimer",
      "Vorschau des zu druckenden Berichts",
      "Vista previa del informe que se va a imprimir"}},
    {"PRNPREVS",
     {"Anteprima del foglio come esce dalla stampante",
      "Preview of the sheet as the printer prints it",
      "Aper\xe7u de la feuille telle que l'imprimante l'imprime",
      "Vorschau des Blatts, wie der Drucker es druckt",
      "Vista previa de la hoja tal como la imprime la impresora"}},
    {"msgtxerr3",
     {"La porta seriale non trasmette: i dati restano nel suo buffer di uscita. Controllare il cavo e che l'unit\xe0 di controllo sia accesa e collegata.",
      "The serial port is not sending: the data stays in its output buffer. Check the cable, and that the control unit is switched on and connected.",
      "Le port s\xe9rie n'envoie rien : les donn\xe9" "es restent dans son tampon de sortie. V\xe9rifiez le c\xe2" "ble, et que l'unit\xe9 de commande est allum\xe9" "e et raccord\xe9" "e.",
      "Der serielle Anschluss sendet nicht: die Daten bleiben in seinem Ausgabepuffer. Pr\xfc" "fen Sie das Kabel und ob die Steuereinheit eingeschaltet und angeschlossen ist.",
      "El puerto serie no env\xed" "a: los datos se quedan en su b\xfa" "fer de salida. Compruebe el cable y que la unidad de control est\xe9 encendida y conectada."}},
    {"TPNAMFIX",
     {"Combinazione fissa",
      "Fixed combination",
      "Combinaison fixe",
      "Feste Kombination",
      "Combinaci\xf3n fija"}},
    {"TPNAMRIP",
     {"Ripieno",
      "Ripieno",
      "Ripieno",
      "Ripieno",
      "Ripieno"}},
    {"TPNAMPNUM",
     {"Numero P",
      "P number",
      "Num\xe9ro P",
      "P-Nummer",
      "N\xfamero P"}},
    {"TPNAMSTOP",
     {"Registro",
      "Stop",
      "Jeu",
      "Register",
      "Registro"}},
    {"PROIMP",
     {"Importa i nomi da un file di configurazione precedente",
      "Import the names from an earlier settings file",
      "Importer les noms d'un ancien fichier de configuration",
      "Namen aus einer \xe4lteren Einstellungsdatei \xfc" "bernehmen",
      "Importar los nombres de un archivo de configuraci\xf3n anterior"}},
    {"TXPROGR",
     {"Avanzamento della trasmissione",
      "Transmission progress",
      "Progression de la transmission",
      "Fortschritt der \xdc" "bertragung",
      "Progreso de la transmisi\xf3n"}},
    {"HLPBTN",
     {"Aiuto:",
      "Help:",
      "Aide :",
      "Hilfe:",
      "Ayuda:"}},
}};

// The position of a topic here is its slot in hlplines, so reordering the rows means changing the
// table in helpTopicSlot as well. The number is how many lines the topic is given; entries of the
// file beyond it are not taken. Keys are matched as prefixes, so no topic key may be the beginning
// of another: the topic loaded first would take the other's lines.
const std::array<HelpTopicKey, kHelpTopics> kHelpTopicKeys = {{
    {"HLAGG", 41},
    {"HTAS", 51},
    {"HLIST", 51},
    {"HCTU", 41},
    {"HLAUTLINE", 121},
    {"HLTP", 81},
    {"HLESP", 141},
    {"HLRIPI", 71},
}};

namespace {

// Appended to a path and a colon, hence the two line breaks at the start. It is bilingual because
// no texts are loaded when it is shown.
constexpr const char *kFallbackMessage =
    "\n\n- ERRORE GENERICO SU FILE : Lingua selezionata INCOMPATIBILE con lingua del File.\n"
    "- GENERAL FILE ERROR: Selected language INCOMPATIBLE with the language on the file.";

// The digit is a character, not a number: '2' gives CONSTF2.VBE, while the value 2 would put a
// control character into the name.
std::string lingFileName(char digit) { return std::string("CONSTF") + digit + ".VBE"; }

// No language file at all: where the program looked and what it looked
// for, in both languages, as no language is there to say it in.
std::string missingLanguagesMessage(const std::string &dir)
{
    std::string files;
    // Gives "CONSTF0.VBE, CONSTF1.VBE" and so on up to 4; the separator goes before each name but
    // the first, so none is left at the end.
    for (char d = '0'; d <= '4'; ++d)
        files += (d == '0' ? "" : ", ") + lingFileName(d);
    const std::string shown = displayPath(dir);
    return "- Nessun file di lingua nella cartella:\n   " + shown + "\n  File attesi: " + files +
           "\n\n- No language file in the folder:\n   " + shown + "\n  Files expected: " + files;
}

// Reads the file's entries into the table; see readlingfile.
int parseLanguage(LanguageTable &t, std::string_view bytes)
{
    // Counts the slots filled and is also the next free index, so the entries lie without gaps
    // from slot 0 in file order. The help lines depend on that order later.
    int stored = 0;
    // A text whose closing quote is on a later line is gathered here, the
    // lines joined without their ends.
    std::string pending;
    std::size_t p1 = std::string::npos; // opening quote of the pending text
    for (std::string_view line : splitLineViews(bytes)) {
        // Remembers where the new line starts inside the gathered text, so that a text running
        // over many lines is not searched again from its beginning each time.
        std::size_t searchFrom = pending.size();
        pending.append(line);
        if (p1 == std::string::npos) {
            p1 = pending.find('"');
            // With no opening quote yet, a line without one cannot be an entry. It is dropped at
            // once, so pending is empty whenever a new entry begins.
            if (p1 == std::string::npos) {
                pending.clear();
                continue;
            }
            // On the line that opens the text the search starts just behind the opening quote;
            // otherwise that quote would be found again as the closing one.
            searchFrom = p1 + 1;
        }
        // Only the newly appended part can hold the closing quote.
        const std::size_t p2 = pending.find('"', std::max(searchFrom, p1 + 1));
        // The text stays open and the next line is joined to it. If the file ends before a closing
        // quote comes, the gathered part is dropped and no error is returned.
        if (p2 == std::string::npos)
            continue;
        const std::size_t e = pending.find('=');
        const std::size_t a = pending.find('\'');
        // An apostrophe before the equals sign makes the line a comment.
        if (e != std::string::npos && e < p1 && (a == std::string::npos || e < a)) {
            const std::string key = trimRightControl(std::string_view(pending).substr(0, e));
            // A quoted text with nothing before its equals sign ends the parse with an error.
            // Entries stored so far stay in the table, and the caller decides whether to use them.
            if (key.empty())
                return ErrInvalidArgument;
            // Tested before the write, so a file with more entries than slots stops here with the
            // first kLingSlots entries kept and nothing written past the end.
            if (stored >= kLingSlots)
                return ErrSubscript;
            // The slot holds key=text without the quotes and without the blanks around the equals
            // sign. For POK = "OK" the equals sign is at 4 and the quotes are at 6 and 9, so two
            // characters are taken from 7 and the slot reads POK=OK. The lookup relies on the
            // equals sign following the key directly.
            t.linglines[static_cast<std::size_t>(stored++)] =
                keptText(key) + "=" + keptText(std::string_view(pending).substr(p1 + 1, p2 - p1 - 1));
        }
        // Whatever follows the closing quote on the same line is thrown away here, so a line
        // yields at most one entry.
        pending.clear();
        p1 = std::string::npos;
    }
    return ErrNone;
}

// Clears the texts but leaves linglow and linglast alone; lookUpTexts sets both again before it
// searches.
void emptySlots(LanguageTable &t)
{
    for (std::string &s : t.linglines)
        s.clear();
}

} // namespace

// Translates the number a help button carries, counted from 1, into the index used by
// kHelpTopicKeys and hlplines. Topic 2 gives slot 4, the lines of HLAUTLINE, and topic 5 gives
// slot 1, those of HTAS. A number out of range gives -1, which callers must test before indexing.
int helpTopicSlot(int hlptopic)
{
    // Topic numbers of the help buttons against the load order of the topics.
    static constexpr int slots[kHelpTopics] = {0, 4, 3, 2, 1, 5, 6, 7};
    if (hlptopic < 1 || hlptopic > kHelpTopics)
        return -1;
    return slots[hlptopic - 1];
}

// Returns the filled lines of a topic without the blank ones that pad it to its fixed length. An
// unknown topic gives an empty list.
std::vector<std::string> helpWindowLines(const Model &m, int hlptopic)
{
    std::vector<std::string> out;
    int slot = helpTopicSlot(hlptopic);
    if (slot < 0)
        return out;
    for (const std::string &line : m.ling.hlplines[static_cast<std::size_t>(slot)]) {
        // The first empty line ends the page. An entry with an empty text in the middle of a topic
        // therefore hides the lines after it; a visible gap needs at least a blank in the file.
        if (line.empty())
            break;
        out.push_back(line);
    }
    return out;
}

// Builds the spoken name from the word under HLPBTN and the first line of the topic, for example
// "Help: Stops" for a topic headed Stops. It needs the texts to be loaded first.
std::string helpButtonName(const Model &m, int hlptopic)
{
    // The word comes with its colon as each language writes it ("Help:",
    // "Aide :"); without a heading to follow, the colon goes.
    auto trimmed = [](const std::string &s, const char *drop) {
        // Strips the given characters from both ends only. A string made up entirely of them gives
        // an empty one, and once a first character to keep is found, the search from the end is
        // certain to find one too.
        const std::size_t first = s.find_first_not_of(drop);
        if (first == std::string::npos)
            return std::string();
        return s.substr(first, s.find_last_not_of(drop) - first + 1);
    };
    const std::vector<std::string> lines = helpWindowLines(m, hlptopic);
    const std::string heading = lines.empty() ? std::string() : trimmed(lines.front(), " ");
    // An unknown topic, a topic without lines and a heading of blanks all end here. Dropping
    // blanks and colons together turns "Aide :" into "Aide", where dropping the colon alone would
    // leave a blank behind.
    if (heading.empty())
        return trimmed(m.text("HLPBTN"), " :");
    return trimmed(m.text("HLPBTN"), " ") + " " + heading;
}

// Looks for the file whatever the case of its name on disk. When there is none, the plain joined
// path is returned instead of an empty one, so a result does not prove that the file exists; the
// later read reports that.
std::string lingFilePath(const Model &m, char digit)
{
    std::string name = lingFileName(digit);
    std::string found = findCaseInsensitive(m.lingdir, name);
    return found.empty() ? joinPath(m.lingdir, name) : found;
}

int readlingfile(Model &m, Platform &p) { return readlingfile(m, p, lingFilePath(m, languageDigit(m))); }

int readlingfile(Model &m, Platform &p, const std::string &path)
{
    BusyPointer busy(p);
    // Emptied before the file is opened, so a failed read leaves no entries of the previous
    // language to be mixed into the next lookup.
    emptySlots(m.ling);
    std::string bytes;
    if (int err = readFileBytes(path, bytes))
        return err;
    return parseLanguage(m.ling, bytes);
}

namespace {

// Looks a key up and consumes the entry found; false, `result` untouched,
// when the table has none.
bool findEntry(LanguageTable &t, std::string_view key, LingLookup lookup, std::string &result)
{
    // Both bounds are brought inside the table before they are used as indexes. For an empty table
    // linglast is -1, so the loop does not run and the key counts as missing.
    int low = std::clamp<int>(t.linglow, 0, kLingSlots - 1);
    int last = std::min<int>(t.linglast, kLingSlots - 1);
    bool seenEntry = false;
    for (int i = low; i <= last; ++i) {
        std::string &slot = t.linglines[static_cast<std::size_t>(i)];
        if (slot.empty()) {
            // Moves the start of later searches past the slots already used up at the front. This
            // stops at the first entry still present, because an entry skipped now may belong to a
            // key that is looked up later.
            if (!seenEntry)
                t.linglow = static_cast<Cell>(i);
            continue;
        }
        seenEntry = true;
        // Only the beginning of the slot is compared, and a slot shorter than the key does not
        // match. What may follow the key depends on the kind of lookup below.
        if (slot.compare(0, key.size(), key) != 0)
            continue;
        if (lookup == LingLookup::Text) {
            // A text key must be followed directly by the equals sign. Without this test the key
            // COMCTU would also take the entry COMCTUH=..., which belongs to another key.
            if (slot.size() <= key.size() || slot[key.size()] != '=')
                continue;
            result = slot.substr(key.size() + 1);
        } else {
            // A help entry may have more characters between the topic key and the equals sign: for
            // the key HLAGG an entry HLAGG01=Text gives Text. Equals signs further on stay in the
            // text.
            std::size_t eq = slot.find('=');
            if (eq == std::string::npos)
                continue;
            result = slot.substr(eq + 1);
        }
        // Using the entry up is what makes repeated lookups of one help key return its successive
        // lines. It also means that a second lookup of a text key finds the next entry of that
        // name, or none.
        slot.clear();
        return true;
    }
    return false;
}

} // namespace

std::string getlingtext(Model &m, Platform &p, std::string_view key, LingLookup lookup)
{
    std::string result = lookup == LingLookup::Text ? "??" : "";
    findEntry(m.ling, key, lookup, result);
    if (result == "??")
        p.beepTimes(4);
    return result;
}

namespace {

// A key the earlier translations lack: the program's own text for it in the
// language of the file read, English for a language it ships none in.
const std::string_view *laterText(std::string_view key, char digit)
{
    for (const LaterTextKey &k : kLaterTextKeys)
        if (k.key == key)
            return &k.text[digit >= '0' && digit <= '4' ? digit - '0' : 1];
    return nullptr;
}

// Every text key and help topic looked up in the lines just read, in load
// order: each text key takes the first entry with exactly that key, each
// help topic its entries in file order. `digit` names the language of the
// file read.
void lookUpTexts(Model &m, Platform &p, char digit)
{
    LanguageTable &t = m.ling;
    // Finds the highest slot in use, so that a search for a missing key ends there instead of
    // running through the whole table. It stays at -1 when nothing was read, and every lookup then
    // misses.
    t.linglast = -1;
    for (int i = kLingSlots - 1; i >= 0; --i)
        if (!t.linglines[static_cast<std::size_t>(i)].empty()) {
            t.linglast = static_cast<Cell>(i);
            break;
        }
    // The searches of an earlier load have moved this forward; left as it was, entries at the
    // front of the new file would be skipped.
    t.linglow = 0;

    for (std::string_view key : kTextKeys) {
        std::string text;
        if (const std::string_view *own = laterText(key, digit)) {
            // A key added since: the file's text when it has one, quietly
            // the program's own when it has none.
            if (!findEntry(t, key, LingLookup::Text, text))
                text = *own;
        } else {
            text = getlingtext(m, p, key, LingLookup::Text);
        }
        // Replaced only after the lookup, so the entry of a hidden key is still taken out of its
        // slot, and a missing one still beeps.
        if (hidesKindKey(m, key))
            text = "-";
        // Overwrites the text of an earlier load, so a change of language leaves no old text under
        // any key of the table.
        t.lingtext.insert_or_assign(std::string(key), std::move(text));
    }
    // The help topics come after the text keys, when the exact entries have been taken out; the
    // looser prefix match then has fewer entries to confuse with its own.
    for (std::size_t topic = 0; topic < kHelpTopicKeys.size(); ++topic) {
        auto &lines = t.hlplines[topic];
        lines.assign(static_cast<std::size_t>(kHelpTopicKeys[topic].lines), std::string());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lines[i] = getlingtext(m, p, kHelpTopicKeys[topic].key, LingLookup::HelpLine);
            // A topic the file lacks beeps once.
            if (i == 0 && lines[0].empty())
                p.beep();
        }
    }
}

} // namespace

// Loads the texts of the language set in the model. A file that cannot be read or parsed leads to
// a message, a change to language 0 and a second read; the lookup follows in either case, so the
// text map is filled even when both reads fail.
void loadling(Model &m, Platform &p)
{
    if (readlingfile(m, p) != 0) {
        // Separates a folder without any readable language file from one where just the chosen
        // file fails, as the first case calls for the list of expected names.
        const auto present = presentLanguages(m);
        if (std::find(present.begin(), present.end(), true) == present.end())
            p.message(missingLanguagesMessage(m.lingdir), MsgButtons::Ok, MsgIcon::Warning, kProgramName);
        else
            p.message(displayPath(joinPath(m.lingdir, lingFileName('0'))) + ":" + kFallbackMessage, MsgButtons::Ok,
                      MsgIcon::Warning, kProgramName);
        // The digit must change before the lookup, because it also selects the language of the
        // built-in texts. Setting modcfg marks the settings as changed, so the new language is not
        // lost.
        setLanguageDigit(m, 0);
        m.modcfg = kFlagTrue;
        // The result is not tested: lookUpTexts gives each key a value whatever was read. The read
        // empties the slots first, so entries kept from a file that failed halfway do not remain.
        readlingfile(m, p, lingFilePath(m, '0'));
    }
    lookUpTexts(m, p, languageDigit(m));
}

// Loads from memory under the language digit already set in the model; the bytes do not tell their
// language. Unlike loadling it shows no message and does not change the language: entries before
// an error are used, and the error is returned after the lookup.
int loadlingBytes(Model &m, Platform &p, std::string_view bytes)
{
    emptySlots(m.ling);
    const int err = parseLanguage(m.ling, bytes);
    lookUpTexts(m, p, languageDigit(m));
    return err;
}

// Index d of the result belongs to the file with digit d. The files are opened but not parsed, so
// true does not mean that the content can be loaded.
std::array<bool, 5> presentLanguages(const Model &m)
{
    std::array<bool, 5> present{};
    for (int d = 0; d < 5; ++d) {
        std::string path = lingFilePath(m, static_cast<char>('0' + d));
        // A file counts when it opens for reading; a folder of that name does not.
        present[static_cast<std::size_t>(d)] = opensForReading(path);
    }
    return present;
}

// Gives the language window its starting choice. A digit above 4 has no entry there and selects 0,
// so '7' gives 0 and '3' gives 3.
int initialLangsel(const Model &m)
{
    const int digit = languageDigit(m) - '0';
    return digit > 4 ? 0 : digit;
}

int storeLanguageChoice(Model &m, Platform &p, int langsel)
{
    // An unknown choice becomes language 0 instead of an error.
    if (langsel < 0 || langsel > 4)
        langsel = 0;
    // Must come before writesettings, which would otherwise save the previous language.
    setLanguageDigit(m, langsel);
    int err = writesettings(m, p);
    // The choice is kept in the settings; a write that failed is tried again at exit.
    if (err)
        m.modcfg = kFlagTrue;
    // Set whether or not the settings could be written, so the choice holds for the running
    // program; a write error reaches the caller only through the return value. The loaded texts
    // stay in the old language until the next load.
    m.lingresult = -2;
    return err;
}

} // namespace marlune
