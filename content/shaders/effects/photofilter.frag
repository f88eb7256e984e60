#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// A coloured filter in front of the lens: tints by the colour and keeps the brightness, by density.
uniform vec4 _FilterColor;
uniform float _Density;
void main() {
  vec4 c = texture(_MainTex, vUV);
  const vec3 w = vec3(0.299, 0.587, 0.114);
  vec3 filtered = c.rgb * _FilterColor.rgb;
  float lf = dot(filtered, w);
  if (lf > 0.0001) filtered *= dot(c.rgb, w) / lf;
  fragColor = vec4(mix(c.rgb, clamp(filtered, 0.0, 1.0), clamp(_Density, 0.0, 1.0)), c.a);
}
