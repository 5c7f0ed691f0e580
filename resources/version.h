// The release's version, in the forms the version resources and the
// packaging need. The one place to change it.
#define KESTROVA_VERSION 2, 3, 0, 0
#define KESTROVA_VERSION_TEXT "2.3.0.0"
#define KESTROVA_PRODUCT_VERSION "2.3"
