// What a user would write with OpenCV to find a picture in a screenshot:
// read both, TM_SQDIFF on one thread, the best place. The peer of
// pixhound-find --screen in run-find-vs-opencv.sh.
#include <cstdio>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: opencv_find SCREEN PICTURE\n");
        return 2;
    }
    cv::setNumThreads(1);
    const cv::Mat screen = cv::imread(argv[1], cv::IMREAD_COLOR);
    const cv::Mat picture = cv::imread(argv[2], cv::IMREAD_COLOR);
    if (screen.empty() || picture.empty()) {
        std::fprintf(stderr, "opencv_find: cannot read the images\n");
        return 2;
    }
    cv::Mat scores;
    cv::matchTemplate(screen, picture, scores, cv::TM_SQDIFF);
    double best = 0;
    cv::Point where;
    cv::minMaxLoc(scores, &best, nullptr, &where, nullptr);
    std::printf("%d %d\n", where.x, where.y);
    return 0;
}
