package com.brindlefox.VanityGlowParlor;

/** A host bridge that offers only some methods, one of them with the wrong signature. */
public class PartialManager {
    public static void showBanner() { TestHost.record("partial showBanner"); }
    public static int getBannerHeight() { return 70; }
}
