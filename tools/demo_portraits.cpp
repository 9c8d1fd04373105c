// Writes the demo portraits, their names and the three fonts into a data
// folder:  demo_portraits DATA_FOLDER
// Each portrait is a painted head-and-shoulders figure of 467 x 676 pixels
// whose colours and features vary with its index, and which shows its index
// large so that a person can check the grid order on screen.
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Paints a fixed set of figures and fills the data folder with them, a name list and three font
// copies. Everything about a figure follows from its index alone, so a rerun paints the same
// pictures and overwrites the files in place. The index also sets the picture's file name and the
// position of its line in names.txt, so both follow the order of kNames. A missing name would
// leave a null pointer at the end of that array for main to stream. After the folder exists, main
// carries on past failures and reports them in its exit status.
const int kCount = 43;
// The drawing mixes positions derived from these sizes with fixed pixel offsets, such as the head
// centre at y = 250, so a new size needs those offsets adjusted too.
const int kWidth = 467, kHeight = 676;

// Invented people; some names carry accents so the fonts get to show them.
const char* const kNames[kCount] = {
    "Lucía:Ferrán",      "Mateo:Quiroga",      "Inés:Valdivia",     "Tomás:Arriaga",    "Camila:Ossandón",
    "Joaquín:Ibáñez",    "Renata:Solís",       "Benjamín:Zúñiga",   "Olivia:Carrasco",  "Martín:Peñaloza",
    "Amanda:Rojas",      "Vicente:Lagos",      "Josefa:Muñoz",      "Agustín:Herrera",  "Florencia:Cádiz",
    "Gaspar:Núñez",      "Antonia:Bravo",      "Ignacio:Larraín",   "Emilia:Fuentes",   "Cristóbal:Saavedra",
    "Isidora:Montt",     "Maximiliano:Ortúzar", "Trinidad:Vergara", "Sebastián:Gómez",  "Catalina:Aránguiz",
    "Lucas:Echeverría",  "Sofía:Undurraga",    "Felipe:Castro",     "Magdalena:Lira",   "Diego:Ulloa",
    "Rocío:Matte",       "Andrés:Figueroa",    "Valentina:Pérez",   "Nicolás:Espinoza", "Javiera:Tapia",
    "Ramón:Edwards",     "Constanza:Ríos",     "Álvaro:Serrano",    "Elisa:Domínguez",  "Bruno:Alcántara",
    "Paz:Errázuriz",     "Hernán:Oyarzún",     "Julieta:Beltrán"};

// Converts through a one-pixel image because cvtColor works on images. In 8-bit HSV the hue counts
// half degrees, 0 to 179, while s and v run from 0 to 255. The result is in BGR order, as the
// drawing calls expect.
cv::Scalar hsv(double h, double s, double v) {
    cv::Mat px(1, 1, CV_8UC3, cv::Scalar(h, s, v)), bgr;
    cv::cvtColor(px, bgr, cv::COLOR_HSV2BGR);
    cv::Vec3b c = bgr.at<cv::Vec3b>(0, 0);
    return cv::Scalar(c[0], c[1], c[2]);
}

// Works from back to front: each shape covers what was painted before it, so the order of the
// calls decides what stays visible.
cv::Mat paintPortrait(int i) {
    // 37 shares no factor with 180, so no two of the portraits get the same hue; index 5 gives 185
    // % 180 = 5.
    const double hue = (i * 37) % 180;
    cv::Mat img(kHeight, kWidth, CV_8UC3);
    // Background: a soft vertical gradient in the portrait's own hue.
    for (int y = 0; y < kHeight; ++y) {
        // The brightness falls from 235 in the top row to 146 in the last, since 675 * 90 / 676 is
        // 89 in integers.
        cv::Scalar c = hsv(hue, 60 + (i % 3) * 25, 235 - y * 90 / kHeight);
        img.row(y).setTo(c);
    }
    // Blue comes first in these triples, so {189, 208, 241} is a light, warm tone.
    const cv::Scalar skins[] = {{189, 208, 241}, {150, 184, 224}, {112, 150, 198}, {80, 110, 160}, {60, 85, 120}};
    const cv::Scalar skin = skins[i % 5];
    const cv::Scalar hair = hsv((i * 53) % 30, 120 + (i % 4) * 30, 40 + (i % 6) * 30);
    const cv::Scalar cloth = hsv((hue + 90), 150, 90 + (i % 5) * 30);
    const cv::Point centre(kWidth / 2, 250);
    const int headW = 100 + (i % 4) * 8, headH = 130 + (i % 3) * 8;

    // Long hair falls behind the shoulders for every third portrait.
    if (i % 3 == 0) cv::ellipse(img, centre + cv::Point(0, 60), {headW + 30, headH + 90}, 0, 180, 360, hair, -1, cv::LINE_AA);
    // Continues the half ellipse above from its flat lower edge, with the same half width, so the
    // two join without a step.
    if (i % 3 == 0) cv::rectangle(img, {centre.x - headW - 30, centre.y + 60}, {centre.x + headW + 30, centre.y + 200}, hair, -1);
    // Shoulders and neck.
    cv::ellipse(img, {kWidth / 2, kHeight + 90}, {240, 320}, 0, 180, 360, cloth, -1, cv::LINE_AA);
    // Starts 30 pixels inside the head, which is painted later and hides the overlap.
    cv::rectangle(img, {centre.x - 40, centre.y + headH - 30}, {centre.x + 40, centre.y + headH + 60}, skin * 0.9, -1);
    // Head, hair on top, ears.
    cv::ellipse(img, centre + cv::Point(-headW, 10), {18, 30}, 0, 0, 360, skin * 0.92, -1, cv::LINE_AA);
    cv::ellipse(img, centre + cv::Point(headW, 10), {18, 30}, 0, 0, 360, skin * 0.92, -1, cv::LINE_AA);
    // Comes after the ears so that it covers their inner halves.
    cv::ellipse(img, centre, {headW, headH}, 0, 0, 360, skin, -1, cv::LINE_AA);
    // The cap ends just above the skull: for headH = 130 its centre is 43 up and its half height
    // 92, so it reaches 135. Odd indices cut 10 degrees off each end of the arc.
    cv::ellipse(img, centre + cv::Point(0, -headH / 3), {headW + 6, headH * 2 / 3 + 6}, 0, 180 + (i % 2) * 10,
                360 - (i % 2) * 10, hair, -1, cv::LINE_AA);
    // Eyes, brows, nose, mouth.
    for (int side : {-1, 1}) {
        cv::Point eye = centre + cv::Point(side * headW * 2 / 5, 0);
        cv::ellipse(img, eye, {18, 9}, 0, 0, 360, cv::Scalar(250, 250, 250), -1, cv::LINE_AA);
        cv::circle(img, eye, 7, hsv((i * 23) % 180, 140, 90), -1, cv::LINE_AA);
        cv::circle(img, eye, 3, cv::Scalar(20, 20, 20), -1, cv::LINE_AA);
        // Only the left end moves with the index, 22, 24 or 26 pixels above the eye, against 24 at
        // the right end.
        cv::line(img, eye + cv::Point(-20, -22 - (i % 3) * 2), eye + cv::Point(20, -24), hair, 5, cv::LINE_AA);
    }
    cv::line(img, centre + cv::Point(0, 10), centre + cv::Point(-8, 50), skin * 0.75, 3, cv::LINE_AA);
    cv::line(img, centre + cv::Point(-8, 50), centre + cv::Point(6, 52), skin * 0.75, 3, cv::LINE_AA);
    // Angles run clockwise on screen because y points down, so 0 to 180 draws the lower half, a
    // smile.
    cv::ellipse(img, centre + cv::Point(0, 82), {30 + (i % 3) * 4, 10}, 0, 0, 180, cv::Scalar(70, 60, 170), 4,
                cv::LINE_AA);

    // The index, large, on a light plate at the bottom.
    char label[8];
    std::snprintf(label, sizeof label, "%02d", i);
    cv::rectangle(img, {kWidth / 2 - 95, kHeight - 150}, {kWidth / 2 + 95, kHeight - 30}, cv::Scalar(245, 245, 245), -1);
    cv::rectangle(img, {kWidth / 2 - 95, kHeight - 150}, {kWidth / 2 + 95, kHeight - 30}, cv::Scalar(40, 40, 40), 3);
    int base = 0;
    cv::Size ts = cv::getTextSize(label, cv::FONT_HERSHEY_DUPLEX, 3.2, 7, &base);
    // putText takes the text's bottom-left corner, so half the width is subtracted and half the
    // height added to centre the digits on the plate, whose middle is at kHeight - 90.
    cv::putText(img, label, {kWidth / 2 - ts.width / 2, kHeight - 90 + ts.height / 2}, cv::FONT_HERSHEY_DUPLEX, 3.2,
                cv::Scalar(20, 20, 20), 7, cv::LINE_AA);
    // And small in the top-left corner, so a cropped view still tells.
    cv::putText(img, label, {14, 44}, cv::FONT_HERSHEY_SIMPLEX, 1.2, cv::Scalar(30, 30, 30), 3, cv::LINE_AA);
    return img;
}

// Reports a failure through the return value instead of throwing, so the caller can go on to the
// next font.
bool copyFont(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) std::cerr << "demo_portraits: cannot copy " << from << " to " << to << ": " << ec.message() << "\n";
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: demo_portraits DATA_FOLDER\n";
        return 2;
    }
    const fs::path data = argv[1];
    std::error_code ec;
    fs::create_directories(data / "portraits", ec);
    if (ec) {
        std::cerr << "demo_portraits: cannot create " << (data / "portraits") << ": " << ec.message() << "\n";
        return 1;
    }
    bool ok = true;
    for (int i = 0; i < kCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "portrait_%02d.png", i);
        const fs::path file = data / "portraits" / name;
        if (!cv::imwrite(file.string(), paintPortrait(i))) {
            std::cerr << "demo_portraits: cannot write " << file << "\n";
            ok = false;
        }
    }
    {
        std::ofstream names(data / "names.txt", std::ios::binary);
        for (const char* n : kNames) names << n << "\n";
        // One check is enough for a failed open as well, since the stream then stays in its failed
        // state through the loop.
        if (!names) {
            std::cerr << "demo_portraits: cannot write " << (data / "names.txt") << "\n";
            ok = false;
        }
    }
    const fs::path lib = "/usr/share/fonts/truetype/liberation";
    // &= does not short-circuit, so each copy is tried even when an earlier step failed.
    ok &= copyFont(lib / "LiberationSansNarrow-Regular.ttf", data / "HELVETICALTSTD-COND.OTF");
    ok &= copyFont(lib / "LiberationSansNarrow-Regular.ttf", data / "HELVETICALTSTD-COND2.OTF");
    ok &= copyFont(lib / "LiberationSansNarrow-Bold.ttf", data / "HELVETICALTSTD-BOLDCOND2.OTF");
    std::cout << "demo_portraits: " << kCount << " portraits, names and fonts in " << data.string() << "\n";
    return ok ? 0 : 1;
}
