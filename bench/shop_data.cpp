// The generated shop: an appliance and furniture retailer selling on instalments and for
// cash. Everything goes through the store with bound values, one transaction per file.
#include "shop_data.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "store/schema.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/text.h"

namespace kelmo::bench {
namespace {

namespace fs = std::filesystem;
using store::Store;

// Consecutive day numbers differ by kDay: the generator steps dates by adding it and counts days
// by dividing by it.
constexpr long long kDay = 86400;

// Names are drawn as one last name plus one first name, each uniformly from its own list, so many
// clients share a name.
const char* const kLastNames[] = {
    "BENALI",   "BOUZID", "HADDAD",   "MEZIANE",  "SAIDI",    "BELKACEM", "KHELIFI",  "BRAHIMI",
    "DJEBBAR",  "CHERIF", "MANSOURI", "HAMIDI",   "LARBI",    "TOUATI",   "ZERROUKI", "BOUDIAF",
    "AMRANI",   "GHERBI", "NAILI",    "FERHAT",   "BENSALEM", "KACI",     "MOKRANI",  "RAHMANI",
    "SLIMANI",  "AOUDIA", "BENYAHIA", "DERRADJI", "OUALI",    "TALEB",    "BOUKHARI", "LAOUFI",
    "HAMMOUDI", "CHAOUI", "MEDJDOUB", "ABBAS",    "YAHIAOUI", "BENAISSA", "GUERFI",   "REZKI"};
const char* const kFirstNames[] = {"KARIM",  "AHMED",  "FATIMA",     "MOHAMED", "AMINA",  "YACINE",
                                   "SAMIRA", "OMAR",   "NADIA",      "RACHID",  "LEILA",  "SALIM",
                                   "HOURIA", "MOURAD", "SONIA",      "DJAMEL",  "NASSIM", "ZINEB",
                                   "FARID",  "MALIKA", "ABDELKADER", "SIHAM",   "HAMID",  "KHEIRA",
                                   "NABIL",  "WAHIBA", "TAREK",      "LAMIA",   "ISMAIL", "DALILA"};
const char* const kTowns[] = {"SETIF",  "BATNA",    "CONSTANTINE",        "BEJAIA",
                              "M'SILA", "EL EULMA", "BORDJ BOU ARRERIDJ", "AIN OULMENE",
                              "JIJEL",  "MILA"};
const char* const kOccupations[] = {
    "ENSEIGNANT",  "INFIRMIER",    "POLICIER",   "AGENT ADMINISTRATIF", "MEDECIN",   "COMPTABLE",
    "RETRAITE",    "MILITAIRE",    "INGENIEUR",  "TECHNICIEN",          "CHAUFFEUR", "SECRETAIRE",
    "COMMERCANT",  "OUVRIER",      "PROFESSEUR", "AGENT DE SECURITE",   "BANQUIER",  "PHARMACIEN",
    "ELECTRICIEN", "FONCTIONNAIRE"};
const char* const kKinds[] = {
    "REFRIGERATEUR",  "CUISINIERE", "MACHINE A LAVER", "TELEVISEUR",        "CLIMATISEUR",
    "CHAUFFE-EAU",    "ASPIRATEUR", "MICRO-ONDES",     "CONGELATEUR",       "HOTTE",
    "FER A REPASSER", "MIXEUR",     "SALON",           "CHAMBRE A COUCHER", "MATELAS",
    "ARMOIRE",        "TABLE",      "TELEPHONE",       "ORDINATEUR",        "RADIATEUR"};
const char* const kBrands[] = {"CONDOR",    "ENIEM", "SAMSUNG", "LG",        "IRIS", "BRANDT",
                               "STARLIGHT", "GEANT", "BEKO",    "WHIRLPOOL", "SONY", "RAYLAN"};
const char* const kCashReasons[] = {"LOYER",     "ELECTRICITE", "SALAIRES",
                                    "TRANSPORT", "FOURNITURES", "VERSEMENT BANQUE"};

template <size_t N>
constexpr int count(const char* const (&)[N]) {
    return static_cast<int>(N);
}

// The standard library's distributions differ between implementations: draw by hand so
// the data are the same everywhere.
class Random {
  public:
    // Inclusive at both ends and needs hi >= lo: between(1, 100) yields 1 to 100.
    long long between(long long lo, long long hi) {
        return lo + static_cast<long long>(next() % static_cast<unsigned long long>(hi - lo + 1));
    }
    // True for draws 1 to percent, so chance(60) holds 60 times in 100.
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <size_t N>
    const char* pick(const char* const (&list)[N]) {
        return list[between(0, N - 1)];
    }
    // An index in [0, n) favouring the low end: a few products sell much more than the rest.
    int skewed(int n) {
        // u lies in [0, 1) in steps of one millionth, and cubing it crowds the draws near zero.
        // With n = 20000, u = 0.5 gives 2500, so half of all draws fall in the first eighth of the
        // products.
        double u = static_cast<double>(next() % 1000000) / 1000000.0;
        return std::min(n - 1, static_cast<int>(n * u * u * u));
    }

  private:
    // With the fixed seed below, every run draws the same sequence and so generates the same shop.
    unsigned long long next() {  // splitmix64
        unsigned long long z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    unsigned long long state_ = 20260101;
};

// text holds the dd/mm/yyyy date, and num holds the day number written as text.
struct Date {
    std::string text;
    std::string num;
};

Date date_of(long long day) {
    return {date_of_day_number(day), to_text(day)};
}

// m runs from 1 to 12. February has 29 days when the year is divisible by 4 and not by 100, or
// divisible by 400.
int days_in_month(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

long long day_of(int y, int m, int d) {
    // The day is clamped to the month's length: day_of(2025, 2, 30) gives the day number of
    // 28/02/2025.
    return day_number(format_date({y, m, std::min(d, days_in_month(y, m))}));
}

long long round_dinars(long long hundredths) {
    // Truncates toward zero to a multiple of 100: 123456 becomes 123400.
    return hundredths / 100 * 100;
}

// Quantities are scaled by 100 (qte 100 is one unit), as the amount mnt = qte * price / 100 shows.
// pvf prices instalment sales and pvc prices cash sales. qi is the starting quantity, and stock is
// the running balance after every movement.
struct Product {
    std::string code;
    long long pa, pvf, pvc, qi, stock;
};

struct Client {
    std::string code;
};

// One insert statement per table, run with its values; a failure stops the generation.
class Writer {
  public:
    Writer(Store& store, QuietOperator& op) : store_(store), op_(op) {}
    // A failed insert throws with the operator's last message, which leaves generate_shop before
    // its COMMIT.
    void insert(int db, const char* sql, const store::Params& values) {
        if (!store_.update(db, sql, values)) throw std::runtime_error(op_.last);
    }

  private:
    Store& store_;
    QuietOperator& op_;
};

class Generator {
  public:
    Generator(Store& store, QuietOperator& op, const ShopSize& size) : w_(store, op), size_(size) {}

    // Products, clients and suppliers come first because the documents draw from them. Product
    // rows are written last, once every document has moved their stock.
    void run() {
        make_products();
        make_clients();
        make_suppliers();
        // The last year is read from the yyyy part of the dd/mm/yyyy date kLastDay.
        long long last = day_number(kLastDay);
        int last_year = std::stoi(std::string(kLastDay).substr(6));
        // With five years ending in 2025, this covers 2021 to 2025. Within each year the document
        // kinds are made one kind after another.
        for (int y = last_year - size_.years + 1; y <= last_year; ++y) {
            long long first = day_of(y, 1, 1);
            // 365 or 366 days, from the difference of the two day numbers.
            long long days = day_of(y, 12, 31) / kDay - first / kDay + 1;
            // Documents are numbered in date order, spread evenly over the year.
            auto on = [&](int k, int n) { return first + (k * days / n) * kDay; };
            // on(k, n) places document k at day k * days / n of the year: with 1000 documents in
            // 365 days, k = 999 falls on day 364, the last day.
            for (int k = 0; k < size_.instalment_sales; ++k)
                instalment_sale(on(k, size_.instalment_sales), last);
            for (int k = 0; k < size_.cash_sales; ++k) cash_sale(on(k, size_.cash_sales));
            for (int k = 0; k < size_.receipts; ++k) receipt(on(k, size_.receipts));
            for (int k = 0; k < size_.regularisations; ++k)
                regularisation(on(k, size_.regularisations));
            for (int k = 0; k < size_.client_payments; ++k)
                client_payment(on(k, size_.client_payments));
            for (int k = 0; k < size_.supplier_payments; ++k)
                supplier_payment(on(k, size_.supplier_payments));
            for (int k = 0; k < size_.cash_operations; ++k)
                cash_operation(on(k, size_.cash_operations));
        }
        write_products();
        // A single row in FCpte, written after all the documents.
        w_.insert(store::kCpte, "insert into FCpte values (?,?)", {"50000000", "4025817"});
    }

  private:
    // Prices first, rows last: the stock column holds the result of every movement.
    void make_products() {
        // code runs ahead of i once a marker is skipped: the 999th product gets code 1000.
        for (int i = 0, code = 1; i < size_.products; ++i, ++code) {
            if (code == 999 || code == 9999) ++code;  // header-row markers
            // For pa = 1000000, pvf is 1450000 (145%) and pvc is 1250000 (125%), each truncated to
            // a hundred. The starting quantity is 0 to 20 units.
            long long pa = rnd_.between(20, 1500) * 10000;
            products_.push_back({to_text(code), pa, round_dinars(pa * 145 / 100),
                                 round_dinars(pa * 125 / 100), rnd_.between(0, 20) * 100, 0});
            products_.back().stock = products_.back().qi;
        }
    }

    void write_products() {
        for (const Product& p : products_) {
            // The code at the end of each name makes every product name distinct.
            std::string name = std::string(rnd_.pick(kKinds)) + " " + rnd_.pick(kBrands) + " " +
                               to_text(rnd_.between(100, 999)) + "-" + p.code;
            w_.insert(store::kProd, "insert into FProd values (?,?,?,?,?,?,?,?,?)",
                      {p.code, name, to_text(p.qi), to_text(p.pa), to_text(p.pvf), to_text(p.pvc),
                       to_text(p.stock), "REF" + p.code, to_text(p.pa)});
        }
    }

    void make_clients() {
        for (const char* fonc : kOccupations)
            w_.insert(store::kFonc, "insert into fFonc values (?)", {fonc});
        // ccp grows by 1 to 400 for every client, including cash clients, whose value is drawn but
        // not written, so the numbers written stay strictly increasing.
        long long ccp = 1000000;
        for (int i = 1; i <= size_.clients; ++i) {
            std::string code = to_text(i);
            bool instalments = rnd_.chance(60);
            ccp += rnd_.between(1, 400);
            std::string tel =
                "0" + to_text(rnd_.between(5, 7)) + to_text(rnd_.between(10000000, 99999999));
            std::string address = "CITE " + to_text(rnd_.between(20, 1200)) + " LOGTS BT " +
                                  to_text(rnd_.between(1, 60)) + " " + rnd_.pick(kTowns);
            std::string born = format_date({static_cast<int>(rnd_.between(1950, 2002)),
                                            static_cast<int>(rnd_.between(1, 12)),
                                            static_cast<int>(rnd_.between(1, 28))});
            // Cash clients get an empty occupation and an empty ccp and a 0 flag. About 5% of all
            // clients get 500000 in the eighth column.
            w_.insert(store::kClient, "insert into fclient values (?,?,?,?,?,?,?,?,?)",
                      {code, std::string(rnd_.pick(kLastNames)) + " " + rnd_.pick(kFirstNames),
                       address, tel, instalments ? rnd_.pick(kOccupations) : "", born,
                       instalments ? to_text(ccp) : "", rnd_.chance(5) ? "500000" : "0",
                       instalments ? "1" : "0"});
            (instalments ? instalment_clients_ : cash_clients_).push_back({code});
        }
    }

    void make_suppliers() {
        for (int i = 1; i <= size_.suppliers; ++i)
            w_.insert(store::kFour, "insert into Ffour values (?,?,?,?,?)",
                      {to_text(i),
                       std::string(rnd_.chance(50) ? "SARL " : "ETS ") + rnd_.pick(kLastNames) +
                           " " + rnd_.pick(kBrands) + " " + to_text(i),
                       std::string("ZONE INDUSTRIELLE ") + rnd_.pick(kTowns),
                       "036" + to_text(rnd_.between(100000, 999999)), "0"});
    }

    // Favours the first products in the list through skewed.
    Product& product() { return products_[rnd_.skewed(static_cast<int>(products_.size()))]; }

    // Distinct products for the lines of one document.
    std::vector<Product*> lines(int n) {
        // Draws until it holds n different products, compared by address, so it needs at least n
        // products to finish.
        std::vector<Product*> out;
        while (static_cast<int>(out.size()) < n) {
            Product* p = &product();
            if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        }
        return out;
    }

    void instalment_sale(long long day, long long last) {
        Date d = date_of(day);
        // Document numbers are counted over all the years; the file number is the document number
        // plus 100000.
        std::string num = to_text(++blf_);
        std::string numdos = to_text(100000 + blf_);
        const std::string& client =
            instalment_clients_[rnd_.between(0, instalment_clients_.size() - 1)].code;
        long long total = 0;
        for (Product* p : lines(static_cast<int>(rnd_.between(1, 3)))) {
            long long qte = rnd_.chance(85) ? 100 : 200;
            long long mnt = qte * p->pvf / 100;
            total += mnt;
            p->stock -= qte;
            w_.insert(
                store::kBlfProd, "insert into FblfProd values (?,?,?,?,NULL,?,?,?,?)",
                {num, d.text, d.num, client, p->code, to_text(qte), to_text(p->pvf), to_text(mnt)});
        }
        // Example: a total of 1450000 with no discount gives a first payment of 290000 and a net
        // of 1160000. Over 12 months, 96666 rounds up to 96700 a month, and the last instalment is
        // 1160000 - 11 * 96700 = 96300. The max with 0 covers a rounded-up monthly that leaves
        // nothing for the last.
        long long remise = rnd_.chance(30) ? round_dinars(total / 50) : 0;
        long long first = round_dinars((total - remise) / 5);
        long long net = total - remise - first;
        static const int kMonths[] = {6, 10, 12, 18, 24};
        int months = kMonths[rnd_.between(0, 4)];
        long long monthly = (net / months + 99) / 100 * 100;
        // The due day is 5, 10, 15, 20 or 25, so day_of never needs to clamp it.
        int jp = static_cast<int>(rnd_.between(1, 5)) * 5;
        w_.insert(store::kBlf, "insert into fBLf values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                  {num, d.text, d.num, client, to_text(jp), to_text(total), to_text(remise),
                   to_text(first), d.text, "ESPECE", to_text(net), to_text(months),
                   to_text(monthly), "1", to_text(monthly), to_text(net), numdos});
        // Calendar from the month after the sale; the instalments already due are mostly
        // paid, by direct debit a few days after the planned day.
        CivilDate start = parse(d.text);
        for (int tr = 1; tr <= months; ++tr) {
            // Months are counted from zero: a December sale (start.month 12) with tr = 1 gives m =
            // 12, which is January of the next year.
            int m = start.month - 1 + tr;
            long long due = day_of(start.year + m / 12, m % 12 + 1, jp);
            long long amount = tr < months ? monthly : std::max(0LL, net - monthly * (months - 1));
            Date c = date_of(due);
            w_.insert(store::kCal, "insert into Fcal values (?,?,?,?,?,?)",
                      {num, numdos, c.text, c.num, to_text(tr), to_text(amount)});
            // An instalment due after the last day is never paid; the others are paid 93 times in
            // 100, up to five days late but never after the last day.
            if (due > last || !rnd_.chance(93)) continue;
            Date v = date_of(std::min(last, due + rnd_.between(0, 5) * kDay));
            w_.insert(store::kBlfVer, "insert into fBlfVer values (?,?,?,?,?,?,?,?)",
                      {num, numdos, client, v.text, v.num, to_text(tr), to_text(amount),
                       rnd_.chance(90) ? "VO" : ""});
        }
    }

    void cash_sale(long long day) {
        Date d = date_of(day);
        std::string num = to_text(++blc_);
        // Cash sales draw only from the clients not set up for instalments.
        const std::string& client = cash_clients_[rnd_.between(0, cash_clients_.size() - 1)].code;
        long long ht = 0;
        for (Product* p : lines(static_cast<int>(rnd_.between(1, 4)))) {
            long long qte = rnd_.between(1, 3) * 100;
            long long mnt = qte * p->pvc / 100;
            ht += mnt;
            p->stock -= qte;
            w_.insert(
                store::kBlc,
                "insert into Fblc (Numdoc,DateDoc,DateNum,Codeclient,CodeProd,"
                "Qte,Pu,Mnt) values (?,?,?,?,?,?,?,?)",
                {num, d.text, d.num, client, p->code, to_text(qte), to_text(p->pvc), to_text(mnt)});
        }
        long long remise = rnd_.chance(15) ? round_dinars(ht / 50) : 0;
        // 90 times in 100 the whole net is paid; otherwise half of it, truncated to a hundred.
        long long ver = rnd_.chance(90) ? ht - remise : round_dinars((ht - remise) / 2);
        std::string mode =
            rnd_.chance(85) ? "ESPECE" : "CHEQUE N° " + to_text(rnd_.between(1000000, 9999999));
        // The header row of the document carries product code 9999, the marker skipped in
        // make_products, along with the totals and the payment mode.
        w_.insert(
            store::kBlc, "insert into Fblc values (?,?,?,?,'9999','0','0','0',?,?,?,?,'0',?)",
            {num, d.text, d.num, client, "0", to_text(ht), to_text(remise), to_text(ver), mode});
    }

    void receipt(long long day) {
        Date d = date_of(day);
        std::string num = to_text(++br_);
        std::string supplier = to_text(rnd_.between(1, size_.suppliers));
        long long ht = 0;
        for (Product* p : lines(static_cast<int>(rnd_.between(2, 10)))) {
            long long qte = rnd_.between(1, 10) * 100;
            // The unit price lies within 5% of pa either way, truncated to a hundred. Receipts add
            // to stock.
            long long pu = round_dinars(p->pa * rnd_.between(95, 105) / 100);
            long long mnt = qte * pu / 100;
            ht += mnt;
            p->stock += qte;
            w_.insert(
                store::kBr,
                "insert into FBr (Numdoc,DateDoc,DateNum,CodeFour,CodeProd,"
                "Qte,Pu,Mnt) values (?,?,?,?,?,?,?,?)",
                {num, d.text, d.num, supplier, p->code, to_text(qte), to_text(pu), to_text(mnt)});
        }
        // 60 in 100 receipts are paid in full, half of them in cash. The others record 0 paid and
        // the mode A TERME.
        bool paid = rnd_.chance(60);
        w_.insert(store::kBr, "insert into FBr values (?,?,?,?,'9999','0','0','0',?,'0',?,'0',?)",
                  {num, d.text, d.num, supplier, to_text(ht), paid ? to_text(ht) : "0",
                   paid ? (rnd_.chance(50) ? "ESPECE" : "CHEQUE") : "A TERME"});
    }

    void regularisation(long long day) {
        Date d = date_of(day);
        Product& p = product();
        long long q = rnd_.between(1, 3) * 100;
        // 40 in 100 are stock in (INVENTAIRE) and the rest stock out (CASSE), each of one to three
        // units.
        bool in = rnd_.chance(40);
        p.stock += in ? q : -q;
        w_.insert(store::kBrs, "insert into FBrs values (?,?,?,?,?,?,?)",
                  {to_text(++brs_), d.text, d.num, p.code, in ? to_text(q) : "0",
                   in ? "0" : to_text(q), in ? "INVENTAIRE" : "CASSE"});
    }

    void client_payment(long long day) {
        Date d = date_of(day);
        // 70 in 100 payments come from instalment clients and the rest from cash clients.
        const std::string& client =
            rnd_.chance(70)
                ? instalment_clients_[rnd_.between(0, instalment_clients_.size() - 1)].code
                : cash_clients_[rnd_.between(0, cash_clients_.size() - 1)].code;
        static const char* const kModes[] = {"ESPECE", "CHEQUE", "VO"};
        w_.insert(store::kVer, "insert into fVerR values (?,?,?,?,?,?,?)",
                  {to_text(++ver_r_), d.text, d.num, client, to_text(rnd_.between(10, 500) * 10000),
                   rnd_.pick(kModes), ""});
    }

    void supplier_payment(long long day) {
        Date d = date_of(day);
        w_.insert(
            store::kVer, "insert into fVerE values (?,?,?,?,?,?,?)",
            {to_text(++ver_e_), d.text, d.num, to_text(rnd_.between(1, size_.suppliers)),
             to_text(rnd_.between(100, 5000) * 10000), rnd_.chance(40) ? "ESPECE" : "CHEQUE", ""});
    }

    void cash_operation(long long day) {
        Date d = date_of(day);
        // One operation in five is money brought in (APPORT); the others are spendings with a
        // drawn reason.
        bool receipt = rnd_.chance(20);
        std::string amount = to_text(rnd_.between(10, 2000) * 10000);
        w_.insert(store::kCaisse, "insert into fcaisse values (?,?,?,?,?,?)",
                  {to_text(++caisse_), d.text, d.num, receipt ? amount : "0",
                   receipt ? "0" : amount, receipt ? "APPORT" : rnd_.pick(kCashReasons)});
    }

    // Splits dd/mm/yyyy into year, month and day: 07/03/2024 gives {2024, 3, 7}.
    static CivilDate parse(const std::string& text) {
        return {std::stoi(text.substr(6)), std::stoi(text.substr(3, 2)),
                std::stoi(text.substr(0, 2))};
    }

    Writer w_;
    ShopSize size_;
    Random rnd_;
    std::vector<Product> products_;
    std::vector<Client> instalment_clients_, cash_clients_;
    // One counter per document kind, so each kind is numbered 1, 2, 3 and so on over the whole
    // run.
    long long blf_ = 0, blc_ = 0, br_ = 0, brs_ = 0, ver_r_ = 0, ver_e_ = 0, caisse_ = 0;
};

bool holds_data(const std::string& folder) {
    // Only dbProd.db is checked, since it is the file a data folder is judged by here.
    return fs::exists(fs::path(folder) / "dbProd.db");
}

}  // namespace

void generate_shop(const std::string& folder, const ShopSize& size) {
    // Refuses a folder that already holds data, rather than adding a second shop on top of it.
    if (holds_data(folder)) throw std::runtime_error(folder + " already holds data files");
    store::create_data_folder(folder);
    QuietOperator op;
    std::unique_ptr<Store> store = Store::open(op, folder);
    if (!store) throw std::runtime_error(op.last);
    // One transaction per file, opened on each file's own connection: the folder is written
    // in a few commits, not a million. (A store transaction would attach every file to one
    // connection, past SQLite's limit of attached files; nothing else writes here.)
    const auto exec = [&](int db, const char* sql) {
        if (sqlite3_exec(store->handle(db), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sql) + " failed: " +
                                     sqlite3_errmsg(store->handle(db)));
    };
    // Every file's BEGIN is opened before any row is written, and every COMMIT is run only after
    // the whole generation has finished.
    for (const store::DataFile& file : store::data_files()) exec(file.db, "BEGIN");
    Generator(*store, op, size).run();
    for (const store::DataFile& file : store::data_files()) exec(file.db, "COMMIT");
}

const std::string& bench_data_folder() {
    // The lambda runs once per process, so generation happens at most once however many benchmarks
    // ask for the folder.
    static const std::string folder = [] {
        if (const char* env = std::getenv("KELMO_BENCH_DATA"); env && *env) {
            // Generated aside and renamed when complete: an interrupted run leaves no
            // half-filled folder that later runs would take for the data.
            if (!holds_data(env)) {
                std::string partial = std::string(env) + ".partial";
                // Clears a partial folder left over from an interrupted run before generating
                // again.
                fs::remove_all(partial);
                generate_shop(partial, {});
                // The target is removed first so that the rename can put the complete folder in
                // its place.
                fs::remove_all(env);
                fs::rename(partial, env);
            }
            return std::string(env);
        }
        std::string pattern = (fs::temp_directory_path() / "kelmo-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why the string's own buffer is
        // passed.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
        // Kept static so the capture-free lambda given to atexit can reach it and remove the whole
        // temporary tree at exit.
        static const std::string root = pattern;
        std::atexit([] { fs::remove_all(root); });
        generate_shop(root + "/Data");
        return root + "/Data";
    }();
    return folder;
}

std::string busiest_product(const std::string& folder) {
    QuietOperator op;
    std::unique_ptr<Store> store = Store::open(op, folder);
    // The product with the most cash-sale lines, leaving out the 9999 header rows. Among tied
    // products, which one is returned is not fixed.
    return store
        ->query(store::kBlc,
                "select CodeProd from Fblc where CodeProd<>'9999' group by CodeProd "
                "order by count(*) desc limit 1")
        .first();
}

Shop::Shop(const std::string& folder) : store(store::Store::open(op, folder)) {
    // A store that fails to open throws with the operator's last message instead of leaving a null
    // store.
    if (!store) throw std::runtime_error(op.last);
}

Shop& shop(const std::string& folder) {
    // One Shop per folder, kept for the life of the process, so each folder is opened only once.
    static std::map<std::string, std::unique_ptr<Shop>> shops;
    auto& s = shops[folder];
    if (!s) s = std::make_unique<Shop>(folder);
    return *s;
}

}  // namespace kelmo::bench
